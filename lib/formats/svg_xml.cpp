// The XML back end: the system's own parser on each platform, expat in the
// native build and XmlLite, which Windows ships, in the Windows build, so
// the DLL still needs only Windows' DLLs.
#include "formats/svg_xml.h"

#ifdef _WIN32
#include "formats/svg_xml_xmllite.inc"
#else
#include "formats/svg_xml_expat.inc"
#endif
