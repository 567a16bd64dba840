#!/usr/bin/env bash
# Lets the Wine prefix in WINEPREFIX draw Japanese in its user interface
# fonts: they fall back to IPA Gothic (Debian's fonts-ipafont-gothic) for
# characters they lack, whatever the system's code page.
set -euo pipefail
key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
for font in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif"; do
  wine reg add "$key" /v "$font" /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f >/dev/null 2>&1
done
# A Japanese user's interface asks for the Japanese system fonts by name;
# IPA Gothic stands in for them.
replacements='HKCU\Software\Wine\Fonts\Replacements'
for font in "MS UI Gothic" "MS Gothic" "MS PGothic" "MS Mincho" "MS PMincho"; do
  wine reg add "$replacements" /v "$font" /t REG_SZ /d 'IPAGothic' /f >/dev/null 2>&1
done
