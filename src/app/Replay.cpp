/*
 * Turns a recorded session into JSON text and back, and copies the preference store to and from a
 * JSON array. SaveReplay writes what ReplayToJson builds, and LoadReplay parses a file and passes
 * it to ReplayFromJson, which checks each part as it fills the Replay. The readers report bad
 * content by throwing a message that starts with the member's path, and LoadReplay puts the file
 * name in front and returns it as text. Writer and reader share the name tables and the position
 * of each value in the entry arrays, so a change to one side needs the same change in the other.
 * ProfileSnapshot and RestoreProfile work on the shared PreferenceStore.
 */
#include "app/Replay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "io/PreferenceStore.h"

namespace crusher {

namespace {
constexpr const char* kFormat = "crusher-replay";
// The reader accepts exactly this number, so raising it makes every earlier recording unreadable
// unless ReplayFromJson learns to handle both.
constexpr int kFormatVersion = 1;

using Kind = InputEvent::Kind;
// These names are part of the file format: renaming one makes existing recordings fail to load.
// Keep the array size equal to the number of rows, because a spare row would hold a null name that
// KindNamed compares with.
constexpr std::array<std::pair<Kind, const char*>, 9> kKinds{{{Kind::TouchDown, "touchDown"},
                                                              {Kind::TouchMove, "touchMove"},
                                                              {Kind::TouchUp, "touchUp"},
                                                              {Kind::TouchCancel, "touchCancel"},
                                                              {Kind::MouseMove, "mouseMove"},
                                                              {Kind::MouseDown, "mouseDown"},
                                                              {Kind::MouseUp, "mouseUp"},
                                                              {Kind::KeyDown, "keyDown"},
                                                              {Kind::KeyUp, "keyUp"}}};

using SessionKind = ReplaySessionEvent::Kind;
// The same rules hold here: the names are stored in files and the size must match the rows.
constexpr std::array<std::pair<SessionKind, const char*>, 4> kSessionKinds{
    {{SessionKind::Pause, "pause"},
     {SessionKind::Resume, "resume"},
     {SessionKind::LowMemory, "lowMemory"},
     {SessionKind::Screen, "screen"}}};

// A kind without a row in kKinds is written as a mouse move, so a new kind needs its row before it
// can be recorded faithfully.
const char* KindName(Kind kind) {
    for (const auto& [k, name] : kKinds) {
        if (k == kind) return name;
    }
    return "mouseMove";
}

// Unlike KindName this has no fallback: an unknown name stops the load, since a guessed event
// would change the replayed session.
Kind KindNamed(const std::string& name) {
    for (const auto& [k, n] : kKinds) {
        if (name == n) return k;
    }
    throw std::runtime_error("/input: unknown event kind \"" + name + "\"");
}

// Without a precision, to_chars writes the shortest text that reads back as the same float,
// whatever the locale. Replayed frame lengths therefore equal the recorded ones bit for bit.
std::string FloatText(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string EncodeFrames(const std::vector<float>& frames) {
    std::string out;
    for (std::size_t i = 0; i < frames.size();) {
        std::size_t run = 1;
        while (i + run < frames.size() && frames[i + run] == frames[i]) ++run;
        if (!out.empty()) out += ' ';
        out += FloatText(frames[i]);
        if (run > 1) out += '*' + std::to_string(run);
        i += run;
    }
    return out;
}

// Reverses EncodeFrames: "0.5*3 0.25" yields four values. An empty text yields no frames.
std::vector<float> DecodeFrames(const std::string& text) {
    std::vector<float> frames;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const std::size_t star = token.find('*');
        // Without a star, find returns npos and substr takes the whole token, leaving the count at
        // 1.
        const std::string length = token.substr(0, star);
        float value = 0.0f;
        const auto parsed = std::from_chars(length.data(), length.data() + length.size(), value);
        std::size_t count = 1;
        bool countOk = true;
        if (star != std::string::npos) {
            const std::string times = token.substr(star + 1);
            const auto c = std::from_chars(times.data(), times.data() + times.size(), count);
            // The end pointer must reach the end of the text, so "0.5*3x" is refused, as are
            // "0.5*" and a count of 0.
            countOk = c.ec == std::errc() && c.ptr == times.data() + times.size() && count > 0;
        }
        // The negated comparison refuses NaN along with negative lengths; a plain value < 0 would
        // let NaN through. Zero is accepted.
        if (parsed.ec != std::errc() || parsed.ptr != length.data() + length.size() || !countOk ||
            !(value >= 0.0f)) {
            throw std::runtime_error("/frames: \"" + token + "\" is not a frame length (seconds[*count])");
        }
        frames.insert(frames.end(), count, value);
    }
    return frames;
}

// Fetches a required member and turns both failures, absence and a wrong type, into a message
// naming it, so ReplayFromJson needs no checks of its own for these.
template <class T>
T Member(const Json& json, const char* name) {
    const auto it = json.find(name);
    if (it == json.end()) throw std::runtime_error(std::string("/") + name + ": missing");
    try {
        return it->get<T>();
    } catch (const Json::exception&) {
        throw std::runtime_error(std::string("/") + name + ": has the wrong type");
    }
}
}  // namespace

// Writes the members ReplayFromJson expects. Input, events and checkpoints become arrays of plain
// arrays, where position alone gives a value its meaning.
Json ReplayToJson(const Replay& replay) {
    Json json = Json::object();
    json["format"] = kFormat;
    json["formatVersion"] = kFormatVersion;
    json["seed"] = replay.seed;
    json["scene"] = replay.scene;
    json["content"] = replay.content;
    json["autoplay"] = replay.autoplay;
    json["screen"] = {replay.screenWidth, replay.screenHeight};
    json["profile"] = replay.profile;
    json["frames"] = EncodeFrames(replay.frames);
    Json input = Json::array();
    for (const RecordedInput& recorded : replay.input) {
        const InputEvent& e = recorded.event;
        // Six values in the order the reader indexes them: 0 frame, 1 kind, 2 id, 3 and 4
        // position, 5 key.
        input.push_back(
            {recorded.frame, KindName(e.kind), e.id, e.position.x, e.position.y, static_cast<int>(e.key)});
    }
    json["input"] = std::move(input);
    Json events = Json::array();
    for (const ReplaySessionEvent& e : replay.events) {
        const char* name = "pause";
        for (const auto& [k, n] : kSessionKinds) {
            if (k == e.kind) name = n;
        }
        events.push_back({e.frame, name, e.width, e.height});
    }
    json["events"] = std::move(events);
    Json checkpoints = Json::array();
    for (const ReplayCheckpoint& c : replay.checkpoints) {
        // Sixteen hex digits and the closing zero. As text the 64-bit state keeps all its bits
        // even in tools that read JSON numbers as doubles; 255 becomes "00000000000000ff".
        std::array<char, 17> hex{};
        std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(c.state));
        checkpoints.push_back({c.frame, c.gameSeconds, c.money, c.objects, std::string(hex.data())});
    }
    json["checkpoints"] = std::move(checkpoints);
    json["summary"] = replay.summary;
    return json;
}

// Throws at the first problem, so a caller never receives a partly filled replay. Format and
// version come first, so that a foreign file is named as such before its members are examined.
Replay ReplayFromJson(const Json& json) {
    // The object test has to stand first, because value() throws on any other JSON type.
    if (!json.is_object() || json.value("format", "") != kFormat)
        throw std::runtime_error("not a crusher replay (no \"format\": \"crusher-replay\")");
    if (Member<int>(json, "formatVersion") != kFormatVersion)
        throw std::runtime_error("/formatVersion: this program reads version " +
                                 std::to_string(kFormatVersion));
    Replay replay;
    replay.seed = Member<std::uint32_t>(json, "seed");
    replay.scene = Member<std::string>(json, "scene");
    replay.content = Member<std::string>(json, "content");
    replay.autoplay = Member<bool>(json, "autoplay");
    const auto screen = Member<std::vector<int>>(json, "screen");
    if (screen.size() != 2) throw std::runtime_error("/screen: expected [width, height]");
    replay.screenWidth = screen[0];
    replay.screenHeight = screen[1];
    replay.profile = Member<Json>(json, "profile");
    // RestoreProfile walks this as a list of entries, so another shape is refused at load time.
    if (!replay.profile.is_array()) throw std::runtime_error("/profile: expected an array");
    replay.frames = DecodeFrames(Member<std::string>(json, "frames"));
    // Starting from 0 also refuses a negative first frame. Equal frames are allowed, as several
    // events can fall in one: 3, 3, 5 passes, 5, 4 does not.
    std::int64_t previous = 0;
    for (const Json& entry : Member<Json>(json, "input")) {
        if (!entry.is_array() || entry.size() != 6)
            throw std::runtime_error("/input: expected [frame, kind, id, x, y, key] entries");
        RecordedInput recorded;
        try {
            recorded.frame = entry[0].get<std::int64_t>();
            recorded.event.kind = KindNamed(entry[1].get<std::string>());
            recorded.event.id = entry[2].get<int>();
            recorded.event.position = {entry[3].get<float>(), entry[4].get<float>()};
            const int key = entry[5].get<int>();
            // Checked before the cast, so the event holds a code from 0 to kKeyCodeLimit - 1. This
            // exception and the one from KindNamed are not Json exceptions, so they pass the catch
            // below with their own wording.
            if (key < 0 || key >= kKeyCodeLimit) throw std::runtime_error("/input: key code out of range");
            recorded.event.key = static_cast<KeyCode>(key);
        } catch (const Json::exception&) {
            throw std::runtime_error("/input: an entry has the wrong types");
        }
        if (recorded.frame < previous) throw std::runtime_error("/input: frames out of order");
        previous = recorded.frame;
        replay.input.push_back(recorded);
    }
    previous = 0;
    // Unlike input and checkpoints this member may be absent, which counts as no events.
    for (const Json& entry : json.value("events", Json::array())) {
        // The kind's type is tested here because it is read before the try block below.
        if (!entry.is_array() || entry.size() != 4 || !entry[1].is_string())
            throw std::runtime_error("/events: expected [frame, kind, width, height] entries");
        ReplaySessionEvent event;
        const std::string kind = entry[1].get<std::string>();
        const auto known = std::find_if(kSessionKinds.begin(), kSessionKinds.end(),
                                        [&](const auto& pair) { return kind == pair.second; });
        if (known == kSessionKinds.end())
            throw std::runtime_error("/events: unknown event kind \"" + kind + "\"");
        try {
            event = {entry[0].get<std::int64_t>(), known->first, entry[2].get<int>(), entry[3].get<int>()};
        } catch (const Json::exception&) {
            throw std::runtime_error("/events: an entry has the wrong types");
        }
        if (event.frame < previous) throw std::runtime_error("/events: frames out of order");
        previous = event.frame;
        replay.events.push_back(event);
    }
    for (const Json& entry : Member<Json>(json, "checkpoints")) {
        if (!entry.is_array() || entry.size() != 5)
            throw std::runtime_error(
                "/checkpoints: expected [frame, seconds, money, objects, state] entries");
        ReplayCheckpoint c;
        try {
            c.frame = entry[0].get<std::int64_t>();
            c.gameSeconds = entry[1].get<double>();
            c.money = entry[2].get<int>();
            c.objects = entry[3].get<std::int64_t>();
            // Base 16 matches the digits ReplayToJson writes. The wider catch below is needed
            // because stoull reports bad or too large text with standard exceptions, not Json
            // ones.
            c.state = std::stoull(entry[4].get<std::string>(), nullptr, 16);
        } catch (const std::exception&) {
            throw std::runtime_error("/checkpoints: an entry has the wrong types");
        }
        replay.checkpoints.push_back(c);
    }
    replay.summary = Member<Json>(json, "summary");
    return replay;
}

// Returns nothing on failure and sets the error; on success the error text is left untouched.
std::optional<Replay> LoadReplay(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    try {
        return ReplayFromJson(Json::parse(in));
    } catch (const Json::parse_error& e) {
        error = file.string() + ": not valid JSON (" + e.what() + ")";
    } catch (const std::exception& e) {
        error = file.string() + ": " + e.what();
    }
    return std::nullopt;
}

// Returns false with the error set when opening, writing or the final rename is seen to fail, and
// then removes the partial file.
bool SaveReplay(const Replay& replay, const std::filesystem::path& file, std::string& error) {
    // A folder that cannot be created is not reported here; opening the partial file inside it
    // fails next and gives the message.
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    // Written aside and moved into place, so a failed write never leaves half a replay.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The enclosing braces close the stream, and so flush its buffer, before the file is
        // renamed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << ReplayToJson(replay).dump(1) << '\n';
        if (!out) {
            error = partial.string() + ": cannot be written";
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code moved;
    // Replaces an existing replay of that name. The partial file lies in the same folder, so the
    // move stays within one file system.
    std::filesystem::rename(partial, file, moved);
    if (moved) {
        error = file.string() + ": cannot be written (" + moved.message() + ")";
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
}

// The member name carries the type, so 5 under key "a" becomes {"key": "a", "int": 5} and
// RestoreProfile can pick the matching setter. Keys and values are copied as stored, with no
// decryption.
Json ProfileSnapshot() {
    Json entries = Json::array();
    for (const PreferenceStore::Entry& entry : PreferenceStore::Entries()) {
        Json item = Json::object();
        item["key"] = entry.key;
        if (const auto* i = std::get_if<std::int64_t>(&entry.value)) {
            item["int"] = *i;
        } else if (const auto* f = std::get_if<double>(&entry.value)) {
            item["float"] = *f;
        } else {
            item["text"] = std::get<std::string>(entry.value);
        }
        entries.push_back(std::move(item));
    }
    return entries;
}

// Writes the entries over the open store. Keys missing from the snapshot are not removed and Save
// is not called here, so a caller wanting an exact copy must start from an empty store. Entries
// without a key or a known type member are skipped.
void RestoreProfile(const Json& snapshot) {
    for (const Json& item : snapshot) {
        const std::string key = item.value("key", "");
        if (key.empty()) continue;
        if (item.contains("int")) {
            PreferenceStore::SetInt(key, item["int"].get<int>());
        } else if (item.contains("float")) {
            PreferenceStore::SetFloat(key, item["float"].get<float>());
        } else if (item.contains("text")) {
            PreferenceStore::SetString(key, item["text"].get<std::string>());
        }
    }
}

}  // namespace crusher
