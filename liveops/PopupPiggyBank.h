#pragma once

#include <array>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The piggy bank and the special offer: their contents are their templates; nothing opens them.
class PopupPiggyBank : public Popup {};
class PopupSpecialOffer : public Popup {};

// How the piggy bank works, in three steps that pop in one after the other with arrows between them.
class PopupPiggyBankInfo : public Popup {
public:
    std::array<engine::Ref<engine::GameObject>, 3> ObjSteps;
    std::array<engine::Ref<engine::GameObject>, 2> ObjArrows;

protected:
    void OnStarted() override;

private:
    engine::Routine ShowSteps();
};

// Shared by the piggy-bank and season explanations: show a step with a pop from half its size, or an
// arrow growing sideways from nothing.
namespace StepReveal {
void PopStep(engine::GameObject* step);
void GrowArrow(engine::GameObject* arrow);
}  // namespace StepReveal

// Registers the piggy bank (20), its explanation (21) and the special offer (23).
void RegisterPiggyBankTemplates(engine::World& world);
