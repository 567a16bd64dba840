// XML for the SVG reader: a well-kept parser of the system turns the bytes
// into element events. The reader sees only these events, never which
// parser made them.
#pragma once

#include <string_view>

namespace kav {
namespace xml {

// A name as namespaces resolve it: space is the namespace's URI, empty for
// a name outside every namespace.
struct Name {
  std::string_view space;
  std::string_view local;
};

struct Attribute {
  Name name;
  std::string_view value;  // entities and character references replaced
};

// Text, comments, CDATA and processing instructions are not passed on: the
// reader draws from elements and attributes alone. The views are valid only
// during the call. A handler may throw; parsing then stops and the exception
// goes on to the caller of Parse.
class Handler {
 public:
  virtual ~Handler() = default;
  virtual void StartElement(const Name& name, const Attribute* attributes, int count) = 0;
  virtual void EndElement() = 0;
};

// Parses size bytes of data as UTF-8, whatever encoding the document
// declares (bytes that are not UTF-8 are malformed). Entities that expand
// far beyond the bytes that use them are refused, and nothing outside the
// data is ever loaded. Fails with code 6 on malformed XML.
void Parse(const unsigned char* data, int size, Handler& handler);

}  // namespace xml
}  // namespace kav
