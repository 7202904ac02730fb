/*
 * Keeps no open state of its own: the panel object's active flag is that state, so a change made
 * to it elsewhere shows in isOpen and decides the next Toggle. Without a panel the actions do
 * nothing.
 */
#include "frame/SettingsPanel.h"

#include "core/SceneObject.h"

namespace crusher {

void SettingsPanel::Open() {
    if (panel) panel->SetActive(true);
}

void SettingsPanel::Close() {
    if (panel) panel->SetActive(false);
}

void SettingsPanel::Toggle() {
    if (panel) panel->SetActive(!panel->activeSelf());
}

bool SettingsPanel::isOpen() const {
    return panel && panel->activeSelf();
}

void SettingsPanel::Reflect(TypeBuilder<SettingsPanel>& type) {
    type.Field("panel", &SettingsPanel::panel)
        .Method("Open", &SettingsPanel::Open)
        .Method("Close", &SettingsPanel::Close)
        .Method("Toggle", &SettingsPanel::Toggle);
}

}  // namespace crusher
