/*
 * Animates one gallery station without a player: `act` selects what is done to `subject`, and in
 * one case to `other`. Update handles the smooth motions, mostly computed straight from the
 * running time, while Beat handles the stepwise changes, once on enabling and then every `period`
 * seconds. An act that one of the two switches does not list does nothing there. Without a subject
 * the beats are still counted but nothing is moved or changed.
 */
#include "presentation/GalleryDemo.h"

#include <cmath>

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "presentation/ArtColorSupport.h"
#include "presentation/DebugDrawing.h"
#include "presentation/FakeNameList.h"
#include "presentation/GridMeshUpdate.h"
#include "presentation/MonoChromeManager.h"
#include "presentation/UIJoystick.h"
#include "presentation/UIMover.h"
#include "ui/TextLabel.h"
#include "ui/UIRect.h"

namespace crusher {

namespace {
constexpr int kShownNames = 60;
}

void GalleryDemo::OnEnable() {
    clock_ = 0.0f;
    // The flag is process-wide, so this turns on the aids for everything that reads it, not just
    // this station.
    if (act == GalleryAct::Trajectory) DebugDrawing::enabled(true);
    // `filled_` outlasts a disable, so enabling again adds no second set of rows. Without a
    // subject it stays unset, and the next enable tries again.
    if (act == GalleryAct::ScrollNames && !filled_ && subject) FillNames(*subject);
    Beat();
}

void GalleryDemo::Update() {
    const float dt = Time::deltaTime();
    clock_ += dt;
    const float t = Time::time();
    if (clock_ >= period) {
        // Subtracting keeps the overshoot, so beats do not drift: with a period of 2 and a clock
        // at 2.03 the next beat counts from 0.03. At most one beat runs per frame; after a long
        // frame the backlog is worked off over the following ones.
        clock_ -= period;
        Beat();
    }
    SceneObject* target = subject.get();
    if (!target) return;
    switch (act) {
        case GalleryAct::Fade: {
            // Through the region and back, every 2 × period seconds.
            const float x = 3.0f * std::sin(t * kPi / period);
            target->transform().position({x, 0.75f, 0.0f});
            break;
        }
        case GalleryAct::Bend:
            if (auto* grid = target->GetComponent<GridMeshUpdate>()) {
                // The two rates differ, so the bends slide in and out of step instead of repeating
                // one simple sway.
                grid->bendX = 1.5f * std::sin(t * 1.3f);
                grid->bendY = 1.0f * std::cos(t * 0.9f);
            }
            break;
        case GalleryAct::MaskOrbit:
            // The path is an ellipse reaching 2.5 along x and 2 along z at a fixed height; one
            // turn takes 2π / 0.8, about 7.9 seconds.
            target->transform().position({2.5f * std::cos(t * 0.8f), 0.5f, 2.0f * std::sin(t * 0.8f)});
            break;
        case GalleryAct::Steer:
            if (auto* stick = target->GetComponent<UIJoystick>(); stick && stick->StickRect) {
                // A thumb drawing circles while nobody holds the stick.
                if (stick->lastId == UIJoystick::kNoPointer) {
                    // The offset stays within four fifths of radio() along each axis; the unequal
                    // rates of 1 and 1.7 make the path a looping figure.
                    const float reach = stick->radio() * 0.8f;
                    stick->StickRect->transform().position(
                        stick->DeathArea + Vector3(std::cos(t) * reach, std::sin(t * 1.7f) * reach, 0.0f));
                }
                if (SceneObject* steered = other.get()) {
                    Vector3 p = steered->transform().position();
                    // The stick's vertical axis becomes depth. Scaling by `dt` makes the speed
                    // independent of the frame rate: a reading of 1 moves the object 0.6 units a
                    // second, whether the demo or a real pointer holds the stick.
                    p += Vector3(stick->Horizontal(), 0.0f, stick->Vertical()) * (0.6f * dt);
                    p.x = std::clamp(p.x, -4.0f, 4.0f);
                    p.z = std::clamp(p.z, -3.0f, 3.0f);
                    steered->transform().position(p);
                }
            }
            break;
        case GalleryAct::ScrollNames:
            if (auto* rect = target->GetComponent<UIRect>()) {
                // Up the list and back to the top, as a finger flicking through it would.
                const float travel = std::fmod(t * 120.0f, 2400.0f);
                // Only y changes. At 120 units a second, wrapping at 2400, one pass takes 20
                // seconds.
                rect->anchoredPosition({rect->anchoredPosition().x, travel});
            }
            break;
        default:
            break;
    }
}

void GalleryDemo::Beat() {
    // Enabling does not reset this count, so a station that is switched off and on continues its
    // pattern.
    ++beats_;
    SceneObject* target = subject.get();
    if (!target) return;
    switch (act) {
        case GalleryAct::GreyWave: {
            // One more object of the row turns grey each beat, then they all come back.
            MonoChromeManager* manager = MonoChromeManager::Instance().get();
            if (!manager) break;
            const auto& row = target->transform().children();
            // The extra 1 makes room for the step in which all are coloured: with 3 objects the
            // step cycles through 0, 1, 2 and 3. It also keeps the divisor above zero for an empty
            // row.
            const int step = beats_ % (static_cast<int>(row.size()) + 1);
            for (int i = 0; i < static_cast<int>(row.size()); ++i) {
                SceneObject& item = row[static_cast<std::size_t>(i)]->sceneObject();
                // Every object is set on each beat, not just the one that changes, so the row
                // matches `step` even after children were added or removed.
                if (i < step) {
                    manager->MakeObjectGray(item);
                } else {
                    manager->MakeObjectColoured(item);
                }
            }
            break;
        }
        case GalleryAct::ColourGroups:
            if (auto* scheme = target->GetComponent<ArtColorSupport>()) {
                // Switch has to follow, since the field alone changes no material. The alternation
                // shows only while the scheme's own EnableColorGroupSelection is off.
                scheme->activeColorGroup = beats_ % 2 ? ColorGroups::Option_1 : ColorGroups::Default;
                scheme->Switch();
            }
            break;
        case GalleryAct::FlyIcons:
            // Flying on odd beats only leaves two periods between launches.
            if (auto* mover = target->GetComponent<UIMover>(); mover && beats_ % 2) mover->Fly();
            break;
        default:
            break;
    }
}

void GalleryDemo::FillNames(SceneObject& content) {
    // Set before the names are read, so an empty list is not tried again either.
    filled_ = true;
    const auto& names = FakeNameList::spBotNames();
    // A list shorter than kShownNames simply gives fewer rows.
    for (int i = 0; i < kShownNames && static_cast<std::size_t>(i) < names.size(); ++i) {
        SceneObject& row = scene().CreateObject("Name", &content.transform());
        row.AddComponent<UIRect>().sizeDelta({400.0f, 60.0f});
        TextLabel& label = row.AddComponent<TextLabel>();
        label.text(names[static_cast<std::size_t>(i)]);
        label.fontSize(40.0f);
    }
}

void GalleryDemo::Reflect(TypeBuilder<GalleryDemo>& type) {
    type.Field("act", &GalleryDemo::act)
        .Field("subject", &GalleryDemo::subject)
        .Field("other", &GalleryDemo::other)
        .Field("period", &GalleryDemo::period);
}

}  // namespace crusher
