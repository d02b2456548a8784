#pragma once

#include "engine/Component.h"
#include "ui/Popup.h"

namespace QelBuildUp {

// The episode picker popup (type 17) and its rows; they carry no behaviour of their own.
class PopupSelectEpisode : public Popup {};
class ItemsSelectEpisode : public engine::Component {};
class ItemsSelectEventEpisode : public engine::Component {};

}  // namespace QelBuildUp
