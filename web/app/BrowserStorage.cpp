/*
 * Keeps a folder of the page's in-memory file system in IndexedDB through Emscripten's IDBFS.
 * Construction mounts the folder and starts an asynchronous load, so its saved files can be relied
 * on only once state() has left Opening. From then on AfterFrame copies the folder out when the
 * commit count changes, and idle() tells whether a copy is running or waiting. The page-side
 * progress is a single Module object, replaced by each mount.
 */
#include "app/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <system_error>

namespace crusher {

namespace {

// State on the page's side, so IndexedDB's callbacks can reach it: 0 opening, 1 kept, 2 not kept.
// clang-format off
EM_JS(void, storage_mount, (const char* path), {
    const root = UTF8ToString(path);
    const storage = {state: 0, problem: "", copying: false, again: false, reported: false};
    Module.crusherStorage = storage;
    const refuse = (why) => {
        storage.state = 2;
        storage.problem = String(why);
    };
    try {
        if (!globalThis.indexedDB) return refuse("this browser offers no IndexedDB");
        FS.mkdirTree(root);
        // The mount alone brings no saved files: syncfs(true) below loads them, and only its
        // callback sets state 1.
        FS.mount(IDBFS, {}, root);
    } catch (error) {
        return refuse(error);
    }
    FS.syncfs(true, (error) => {
        if (error) return refuse(error.message || error);
        storage.state = 1;
    });
});

EM_JS(int, storage_state, (), { return Module.crusherStorage ? Module.crusherStorage.state : 2; });

// The text is allocated even when empty, and the caller must free it.
EM_JS(char*, storage_problem, (), {
    const text = Module.crusherStorage ? Module.crusherStorage.problem : "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// One copy runs at a time. Three requests during a copy set the same flag, so a single further
// copy follows and takes in all their changes.
EM_JS(void, storage_copy, (), {
    const storage = Module.crusherStorage;
    if (!storage || storage.state !== 1) return;
    if (storage.copying) {
        storage.again = true;
        return;
    }
    const copy = () => {
        storage.copying = true;
        FS.syncfs(
            false, (error) => {
                storage.copying = false;
                if (error && !storage.reported) {
                    // A full quota, say: the game goes on; the next commit tries again.
                    storage.reported = true;
                    console.error("#Storage: progress could not be saved in this browser (" +
                                  (error.message || error) + ")");
                }
                if (storage.again) {
                    // Cleared before the copy starts, so a request arriving during it is noted
                    // afresh.
                    storage.again = false;
                    copy();
                }
            });
    };
    copy();
});

// Also true after a failed copy: it means nothing is pending, not that the data was stored.
EM_JS(int, storage_idle, (), {
    const storage = Module.crusherStorage;
    return !storage || (!storage.copying && !storage.again);
});
// clang-format on

}  // namespace

BrowserStorage::BrowserStorage(std::filesystem::path root) : root_(std::move(root)), kept_(true) {
    storage_mount(root_.c_str());
}

BrowserStorage BrowserStorage::InMemory(std::filesystem::path root) {
    BrowserStorage storage;
    storage.root_ = std::move(root);
    std::error_code ignored;
    std::filesystem::create_directories(storage.root_, ignored);
    return storage;
}

BrowserStorage::State BrowserStorage::state() const {
    if (!kept_) return State::NotKept;
    switch (storage_state()) {
        case 0:
            return State::Opening;
        case 1:
            return State::Kept;
        default:
            return State::NotKept;
    }
}

std::string BrowserStorage::problem() const {
    if (!kept_) return "it is a throw-away profile";
    char* text = storage_problem();
    std::string problem(text);
    // Pairs with _malloc on the page's side, once the string holds its own copy.
    std::free(text);
    return problem;
}

void BrowserStorage::AfterFrame(std::uint64_t commitCount) {
    if (commitCount == copied_ || state() != State::Kept) return;
    // Marks the count as requested, not stored. If the copy for count 5 fails, later frames at 5
    // do nothing and count 6 copies again. Commits made while still opening are not marked, so the
    // first call after loading copies them.
    copied_ = commitCount;
    storage_copy();
}

bool BrowserStorage::idle() const {
    return !kept_ || storage_idle() != 0;
}

}  // namespace crusher
