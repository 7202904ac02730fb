#pragma once
// A forward-only XML reader over a text in memory: libxml2's xmlTextReader, fed one byte at a time.
// The reader parses ahead of where it stands and gives up on every node of the chunk that holds a fault,
// even nodes before it; byte-sized chunks keep everything before a fault readable. Small files only
// (language files, a few kilobytes). Faults name the file and the line.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace crusher {

class XmlPullReader {
  public:
    // Bytes handed to the parser at a time: larger chunks lose the entries that share a chunk with a fault.
    static constexpr std::size_t kChunk = 1;

    // `displayName` names the document in faults ("Localization/Lang_en.xml"). `chunk` is for measuring
    // the feeding's cost only.
    XmlPullReader(std::string text, std::string displayName, std::size_t chunk = kChunk);
    ~XmlPullReader();
    XmlPullReader(const XmlPullReader&) = delete;
    XmlPullReader& operator=(const XmlPullReader&) = delete;

    // Moves to the next element named `name`, at any depth; false at the end or at a fault.
    bool ReadToFollowing(std::string_view name);
    // The value of the current element's first attribute; none when it has none.
    std::optional<std::string> FirstAttributeValue();
    // The text content of the current element (text and CDATA; comments skipped). A child element is a
    // fault: none comes back and fault() says so.
    std::optional<std::string> ReadElementText();

    // "Localization/Lang_tr.xml: line 4: <what the parser said>", empty while there is no fault.
    const std::string& fault() const { return fault_; }

    // What the parser's read callback draws from.
    struct Feed {
        const std::string* text;
        std::size_t* offset;
        std::size_t chunk;
    };

  private:
    struct Reader;
    void Fail(std::string_view problem);
    // One step of the reader: 1 moved, 0 at the end, -1 fault (recorded).
    int Step();

    std::string text_;
    std::size_t offset_ = 0;
    std::string displayName_;
    std::string fault_;
    std::string parserMessage_;
    int parserLine_ = 0;
    Feed feed_{};
    std::unique_ptr<Reader> reader_;
};

}  // namespace crusher
