#pragma once
// A test's interface: an engine, a portrait canvas at the world origin, an input dispatcher and the
// driver, plus builders for rectangles placed in canvas-like coordinates.

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/ui_driver.h"

class UiTest : public EngineTest {
protected:
    UiTest() {
        canvas = engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
        dispatcher = engine::Node::Create("InputDispatcher")->AddComponent<engine::InputDispatcher>();
    }

    // A rectangle centred at `centre`, measured from the parent's lower left corner (canvas units on
    // the canvas itself).
    static engine::RectTransform* AddRect(engine::Node* parent, std::string name, engine::Vec2 centre,
                                          engine::Vec2 size) {
        auto* rt = engine::RectTransform::Create(std::move(name), parent);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }
    static engine::Image* AddImage(engine::Node* parent, std::string name, engine::Vec2 centre, engine::Vec2 size) {
        return AddRect(parent, std::move(name), centre, size)->GetNode()->AddComponent<engine::Image>();
    }
    static engine::Button* AddButton(engine::Node* parent, std::string name, engine::Vec2 centre, engine::Vec2 size) {
        return AddImage(parent, std::move(name), centre, size)->GetNode()->AddComponent<engine::Button>();
    }
    engine::Node* CanvasNode() const { return canvas->GetNode(); }

    engine::Canvas* canvas = nullptr;
    engine::InputDispatcher* dispatcher = nullptr;
    UiDriver ui{engine};
};
