#pragma once
// Text operations of the localisation.

#include <string>
#include <string_view>

namespace crusher {

class StringExtensions {
  public:
    // Decodes the five XML entities once more, after the parser decoded the document's own, so a
    // language file can write "&amp;lt;" for "<". "&amp;" goes last so "&amp;gt;" becomes "&gt;".
    static std::string UnescapeXML(std::string_view s);
};

}  // namespace crusher
