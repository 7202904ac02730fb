#pragma once
// A fresh saved state for each test: an empty temporary profile, a fake device installed before Global's
// first use, the real configuration asset, and the log captured.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "device/Device.h"
#include "device/FakeDevice.h"
#include "device/WallClock.h"
#include "frame/Global.h"
#include "frame/GlobalScriptableObject.h"
#include "frame/PrefsCipher.h"
#include "frame/SecuredPrefs.h"
#include "io/Log.h"
#include "io/PreferenceStore.h"
#include "support/TempProfile.h"

namespace crusher::test {

class SavedStateTest : public ::testing::Test {
  protected:
    SavedStateTest() {
        Global::ResetForTests();
        SecuredPrefs::useSecure(true);
    }
    ~SavedStateTest() override {
        Global::ResetForTests();
        Global::SetSwitchRefresh({}, {});
        SecuredPrefs::useSecure(true);
        WallClock::Restore();
        Device::Install(nullptr);
    }

    static std::string Password() { return Global::globalScriptableObject()->securePrefPassword; }
    // The key under which the store holds a secured key.
    static std::string StoredKey(std::string_view key) {
        return PrefsCipher::Encrypt(key, Password(), SecuredPrefs::strSalt).value();
    }

    TempProfile profile;
    FakeDevice& device = Device::Install(std::make_unique<FakeDevice>());
    LogCapture log;
};

}  // namespace crusher::test
