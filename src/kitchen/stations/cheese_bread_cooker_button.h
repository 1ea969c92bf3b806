#pragma once
// The cheese-bread button: it bounces when a cooker takes the dough, where the general button bounces on a refusal.

#include "kitchen/stations/cooker_button.h"

class CheeseBreadCookerButton : public CookerButton {
public:
    void ClickButton() override;
};
