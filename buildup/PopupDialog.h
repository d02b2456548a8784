#pragma once

#include <string>
#include <vector>

#include "core/PacketDataTables.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class SkeletonAnimation;
class Text;
class World;
}  // namespace engine

namespace QelBuildUp {

// One inline command of a line, written {name:first:second}; Index is the character position in the
// shown line at which it runs.
struct SpecialCommand {
    std::string Name;
    std::vector<std::string> Values;
    int Index = 0;
};

// The story dialog of an object: black bars, the speakers sliding in from the sides and their lines typed
// out one character at a time. A tap completes the line being typed or goes on to the next row; the skip
// button ends the dialog at once.
class PopupDialog : public Popup {
public:
    static constexpr const char* kTemplateName = "PopupEpisodeDialog";

    engine::Ref<engine::RectTransform> CinematicBlindTop;
    engine::Ref<engine::RectTransform> CinematicBlindBottom;
    engine::Ref<engine::Text> TextTouchToSkip;
    engine::Ref<engine::Text> charNameText;
    engine::Ref<engine::Text> dialogueText;
    engine::Ref<engine::RectTransform> PosClientLeftPos, PosClientRightPos;
    engine::Ref<engine::RectTransform> PosMainChar1LeftPos, PosMainChar1RightPos;
    engine::Ref<engine::RectTransform> PosMainChar2LeftPos, PosMainChar2RightPos;
    engine::Ref<engine::GameObject> ObjDialog;
    engine::Ref<engine::Image> ImageDialogBG;
    engine::Ref<engine::GameObject> ObjAlarmPageEnd;
    engine::Ref<engine::GameObject> ObjBlocker;
    engine::Ref<engine::RectTransform> ObjSkipButton;

    float speedText = 0.05f;
    std::vector<SpecialCommand> specialCommands;
    float startTime = 0;
    int currentStriptTextPos = 0;
    std::string stripText;
    int currentSequence = 0;
    PacketDataSpecDialog currentDialogData;
    std::vector<PacketDataSpecDialog> listDialogData;
    int prevLeftCharPos = -1;
    int prevRightCharPos = -1;
    engine::Ref<engine::GameObject> ObjClient;
    engine::Ref<engine::GameObject> ObjMainChar1;
    engine::Ref<engine::GameObject> ObjMainChar2;
    float cachedMainChar1StartingPositionLeftX = 0;
    float cachedMainChar1StartingPositionRightX = 0;
    float cachedMainChar2StartingPositionLeftX = 0;
    float cachedMainChar2StartingPositionRightX = 0;
    float cachedClientStartingPositionLeftX = 0;
    float cachedClientStartingPositionRightX = 0;
    float cachedLastCharStartingPositionX = 0;
    engine::Ref<engine::GameObject> cachedLastChar;
    bool cachedLastPosition = false;
    bool isEnd = false;
    engine::Ref<engine::SkeletonAnimation> currentMainCharAnimation;
    float dialogDurationTime = 0;

    // Opens the popup made by the popup manager on the first of the rows, sorted by step.
    void Open(std::vector<PacketDataSpecDialog> rows);

    void OnTouchThis();
    void OnPressSkipButton();
    void OnPageEnd() {}
    void PlayCharSound(const std::string& soundName);

    void AnimateDialogueBox(const std::string& line, bool sameSpeaker);
    void CharTweening(engine::GameObject* anchor, bool left, bool show, float startX);
    void DialogTweening(bool show);
    void Show();
    void Hide();

    // Takes the commands out of line (an opening brace without a closing one takes the rest of the line)
    // and lists them with their positions in the line without them.
    void BuildSpecialCommandList(const std::string& line);
    static SpecialCommand GetSpecialCommand(const std::string& text);
    // The line without its commands: braces with at least two characters between them.
    static std::string StripAllCommands(const std::string& line);
    void CheckForCommands(int position);
    // No command has an effect.
    void ExecuteCommand(const SpecialCommand&) {}

    // The dialog's close: input back on, the characters back in their pool, DialogComplete, the base close.
    void OnEventClose() override;

    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;
    void OnDisposed() override;

private:
    engine::Routine TypeLine(std::string line, bool sameSpeaker);
    void PlaceTalker(const PacketDataSpecDialog& row, bool sameSpeaker);
    void PlaceClient(const PacketDataSpecDialog& row, bool sameSpeaker);
    void PlaceMainChar(int no, const PacketDataSpecDialog& row, bool sameSpeaker);
    void ReportLine(bool skip) const;
    void StopOwnTweens();
    void StopTyping();
    float Now() const;
    engine::Tween Own(engine::Tween t);

    // The shown line by code point, for typing.
    std::u32string stripCodePoints_;
    // The dialog's own tweens, so a skip stops them and nothing else in the engine.
    std::vector<engine::Tween> ownTweens_;
    engine::RoutineHandle typing_;
    engine::RoutineHandle blockerHide_;
    bool inputOff_ = false;
    bool closeRun_ = false;
};

}  // namespace QelBuildUp
