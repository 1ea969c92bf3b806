// The tutorials' script commands.
#include "tutorial/tutorial_script_commands.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/driver/script_call.h"
#include "platform/driver/script_driver.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/tutorial_highlight_element.h"

namespace tutorial_script_commands {

namespace {

std::string Number(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

}  // namespace

void Register() {
    // The lesson's target is its last hole (a first hole, when there are two, shows what the step is about); a
    // spotlight without a hole takes a tap anywhere.
    engine::ScriptDriver::RegisterCommand("tap-hole", "", [](engine::ScriptCall& call) {
        for (TutorialHighlightElement* overlay : TutorialHighlightElement::Shown()) {
            std::vector<TutorialHighlightElement::ScreenHole> holes = overlay->OpenHoles();
            std::optional<engine::Vec2> at;
            if (!holes.empty()) {
                at = holes.back().centre;
                call.Print("tap-hole at (" + Number(at->x) + ", " + Number(at->y) + ")");
            } else if (auto* rect = overlay->GetNode()->GetComponent<engine::RectTransform>()) {
                // A step without a hole asks for a tap anywhere: the spotlight's own middle.
                if (std::optional<engine::Rect> area = rect->ScreenRect()) at = area->Center();
                if (at) call.Print("tap-hole: no hole, tap at (" + Number(at->x) + ", " + Number(at->y) + ")");
            }
            if (!at) continue;
            engine::PointerInput::Down(*at);
            call.Frames(1);
            engine::PointerInput::Up(*at);
            call.Frames(1);
            return true;
        }
        return call.Fail("no tutorial spotlight is shown");
    });
    engine::ScriptDriver::RegisterCommand("dump holes", "", [](engine::ScriptCall& call) {
        int shown = 0;
        for (TutorialHighlightElement* overlay : TutorialHighlightElement::Shown()) {
            for (const auto& hole : overlay->OpenHoles()) {
                call.Print("hole at (" + Number(hole.centre.x) + ", " + Number(hole.centre.y) + ") radii (" +
                           Number(hole.radii.x) + ", " + Number(hole.radii.y) + ")");
                ++shown;
            }
        }
        if (shown == 0) call.Print("no open holes");
        return true;
    });
}

}  // namespace tutorial_script_commands
