#!/usr/bin/env python3
"""Fails unless Doxygen's XML output documents every function, macro, type,
constant and struct field of the public header. Doxygen itself warns about
undocumented functions and types but passes enumerators and fields over."""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def described(node):
    text = ''.join(''.join(node.find(tag).itertext()) for tag in ('briefdescription', 'detaileddescription')
                   if node.find(tag) is not None)
    return text.strip() != ''


def main(xml_dir, header):
    xml_dir = Path(xml_dir)
    missing, seen = [], set()
    for path in sorted(xml_dir.glob('*.xml')):
        if path.name == 'index.xml':
            continue
        root = ET.parse(path).getroot()
        for compound in root.iter('compounddef'):
            if compound.get('kind') == 'struct' and not described(compound):
                missing.append('struct ' + compound.findtext('compoundname'))
            for member in compound.iter('memberdef'):
                name = member.findtext('name')
                seen.add(name)
                if not described(member):
                    missing.append(f"{member.get('kind')} {name}")
                for value in member.iter('enumvalue'):
                    seen.add(value.findtext('name'))
                    if not described(value):
                        missing.append('enumvalue ' + value.findtext('name'))
    # Every declaration of the header reached the reference at all.
    declared = re.findall(r'^KV_API [^(]* KV_CALL (\w+)\(', Path(header).read_text(), re.M)
    missing += [f'function {name} (not in the reference)' for name in declared if name not in seen]
    for item in missing:
        print('undocumented:', item)
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
