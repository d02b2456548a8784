#pragma once

// Components and records that scenes carry and that do nothing.
#include "core/MonoSingleton.h"
#include "engine/Component.h"

// The customer-support link button; its press does nothing.
class ButtonLinkToCSUrl : public engine::Component {
public:
    void OnPressButton() {}
};

class CheckPoolData : public engine::Component {};

class AVITutorialMain : public MonoSingleton<AVITutorialMain> {};

class CroppedSprite : public engine::Component {};

struct TutorialBlockerData {};
struct TutorialBlockerScript {};

class TutorialBlockerEvent : public engine::Component {};

struct ExposePropertyAttribute {};
