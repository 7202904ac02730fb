/*
 * Walks an XML text with libxml2's pull reader, which draws its input through ReadChunk. Step is
 * the one place that advances the reader, and both ReadToFollowing and ReadElementText are loops
 * over it. Parser errors are first noted by a callback and become a fault when Step sees the read
 * fail. The first fault is final: from then on no method touches the reader, and searches and
 * reads come back empty-handed.
 */
#include "io/XmlPullReader.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstring>

namespace crusher {

struct XmlPullReader::Reader {
    xmlTextReaderPtr reader = nullptr;
    ~Reader() {
        if (reader) xmlFreeTextReader(reader);
    }
};

namespace {
// Returning 0 tells libxml2 the input has ended. With a chunk of 4, a text of 10 bytes and room in
// the buffer, the calls return 4, 4, 2 and 0. The offset never passes the size, so the subtraction
// cannot wrap.
int ReadChunk(void* context, char* buffer, int length) {
    const auto& feed = *static_cast<const XmlPullReader::Feed*>(context);
    const std::string& text = *feed.text;
    std::size_t& offset = *feed.offset;
    const std::size_t count = std::min({static_cast<std::size_t>(length), feed.chunk, text.size() - offset});
    std::memcpy(buffer, text.data() + offset, count);
    offset += count;
    return static_cast<int>(count);
}

std::string Trimmed(const char* message) {
    // Parser messages end in a newline, which would break the one-line fault.
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}
}  // namespace

// The parser keeps pointers into this object, so it must stay where it was built. A chunk of 0 is
// raised to 1, since an empty read would look like the end of the text.
XmlPullReader::XmlPullReader(std::string text, std::string displayName, std::size_t chunk)
    : text_(std::move(text)), displayName_(std::move(displayName)), reader_(std::make_unique<Reader>()) {
    // The read callback's context is a member, so it lives as long as the reader.
    feed_ = {&text_, &offset_, std::max<std::size_t>(chunk, 1)};
    reader_->reader = xmlReaderForIO(&ReadChunk, nullptr, &feed_, nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!reader_->reader) {
        Fail("cannot start the XML reader");
        return;
    }
    xmlTextReaderSetStructuredErrorHandler(
        reader_->reader,
        [](void* self, xmlErrorPtr error) {
            auto& owner = *static_cast<XmlPullReader*>(self);
            // Warnings are ignored and only the first error is kept, as later ones are often its
            // consequences.
            if (!error || error->level < XML_ERR_ERROR || !owner.parserMessage_.empty()) return;
            owner.parserMessage_ = Trimmed(error->message);
            owner.parserLine_ = error->line;
        },
        this);
}

XmlPullReader::~XmlPullReader() = default;

void XmlPullReader::Fail(std::string_view problem) {
    if (!fault_.empty()) return;
    int line = parserLine_;
    // Without a line from the parser, the reader's present position is used; with no reader at all
    // the line stays 0.
    if (line <= 0 && reader_ && reader_->reader) line = xmlTextReaderGetParserLineNumber(reader_->reader);
    fault_ = displayName_ + ": line " + std::to_string(line) + ": " + std::string(problem);
}

int XmlPullReader::Step() {
    // Also guards the case where the reader could not be created.
    if (!fault_.empty()) return -1;
    const int result = xmlTextReaderRead(reader_->reader);
    if (result < 0) Fail(parserMessage_.empty() ? "not well-formed XML" : parserMessage_);
    return result;
}

// Steps before it compares, so the current element never matches itself and repeated calls move
// on. The name compared includes any namespace prefix.
bool XmlPullReader::ReadToFollowing(std::string_view name) {
    while (Step() == 1) {
        if (xmlTextReaderNodeType(reader_->reader) != XML_READER_TYPE_ELEMENT) continue;
        const auto* local = reinterpret_cast<const char*>(xmlTextReaderConstName(reader_->reader));
        if (local && name == local) return true;
    }
    return false;
}

std::optional<std::string> XmlPullReader::FirstAttributeValue() {
    if (!fault_.empty() || xmlTextReaderMoveToFirstAttribute(reader_->reader) != 1) return std::nullopt;
    const auto* value = reinterpret_cast<const char*>(xmlTextReaderConstValue(reader_->reader));
    std::string out = value ? value : "";
    // Back to the element: left on the attribute, ReadElementText would ask for the depth and
    // emptiness of the wrong node.
    xmlTextReaderMoveToElement(reader_->reader);
    return out;
}

std::optional<std::string> XmlPullReader::ReadElementText() {
    if (!fault_.empty()) return std::nullopt;
    // An element written as <a/> has no end tag, so the loop below would run on into its
    // neighbours.
    if (xmlTextReaderIsEmptyElement(reader_->reader) == 1) return std::string();
    const int depth = xmlTextReaderDepth(reader_->reader);
    std::string out;
    while (Step() == 1) {
        switch (xmlTextReaderNodeType(reader_->reader)) {
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_CDATA:
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: {
                const auto* value = reinterpret_cast<const char*>(xmlTextReaderConstValue(reader_->reader));
                if (value) out += value;
                break;
            }
            case XML_READER_TYPE_END_ELEMENT:
                // A start tag and its end tag report the same depth. The reader stays on the end
                // tag, so the next search continues after it.
                if (xmlTextReaderDepth(reader_->reader) == depth) return out;
                break;
            case XML_READER_TYPE_ELEMENT:
                Fail("element content must be text only, found <" +
                     std::string(reinterpret_cast<const char*>(xmlTextReaderConstName(reader_->reader))) +
                     ">");
                return std::nullopt;
            default:
                break;  // comments, processing instructions
        }
    }
    // The loop also ends when Step fails, and then the fault is already recorded.
    if (fault_.empty()) Fail("the document ends inside an element");
    return std::nullopt;
}

}  // namespace crusher
