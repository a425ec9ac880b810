#pragma once
// The scripted user-prompt seam: records everything the program shows, in
// order, and answers questions and choices from a script, so a test reads like
// the dialogue a user has with the program.

#include "base/UserPrompts.h"
#include "support/QtPrinters.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace quendrel::test {

class ScriptedPrompts : public UserPrompts {
public:
    enum class Kind {
        Message,
        Question,
        Status,
        Log,
        PortStatus,
        Cursor,
        ProgressShow,
        ProgressLabel,
        ProgressPosition,
        ProgressClose,
        FileChoice,
        FolderChoice,
        SerialDialog,
        UsbDialog,
        FormatWait,
    };
    struct Event {
        Kind kind;
        int id = 0; // string id for messages and questions, value otherwise
        QString text;
    };

    // Script: answers to questions in order. A question with no answer left
    // fails the test that met it (naming the question) and is refused (Cancel
    // or No), so an unexpected question never passes silently. A test that
    // cannot know how many questions it meets (a fault soak) sets
    // answerEveryQuestion.
    std::deque<Answer> answers;
    std::optional<Answer> answerEveryQuestion;
    std::deque<std::optional<QString>> fileChoices;
    // The open-file request asked last.
    OpenFileRequest lastFileRequest;
    std::deque<std::optional<QString>> folderChoices;
    // The port dialog: accepted (Connect) unless scripted otherwise; an optional
    // edit of the record before it is accepted.
    std::deque<bool> serialDialogAnswers;
    std::function<void(TtyInfo&)> serialDialogEdit;
    std::deque<int> usbChoices;
    // The user presses Cancel once in the first progress window that offers it
    // when its bar reaches this percent (negative: never).
    std::atomic<int> cancelAtPercent{-1};
    // How many progress windows offered Cancel, and how often it was pressed.
    std::atomic<int> cancelsOffered{0};
    std::atomic<int> cancelsPressed{0};

    void ShowMessage(const Prompt& message) override;
    Answer Ask(const Prompt& question, Buttons buttons) override;
    std::unique_ptr<ProgressView> CreateProgressView() override;
    void RunFormatWait(FormatWait& dialog) override;
    std::optional<QString> ChooseOpenFile(const OpenFileRequest& request) override;
    std::optional<QString> ChooseFolder(const QString& title, const QString& startFolder) override;
    bool ShowSerialSettings(TtyInfo& settings) override;
    int ChooseUsbDevice(const QStringList& devices, int current) override;
    void SetWaitCursor(bool on) override;
    void SetStatusText(const QString& text) override;
    void ShowPortStatus(bool offline) override;
    void SetLinkActivityIcon(int frame) override;
    void AddLogLine(const QString& line) override;

    // What was recorded.
    std::vector<Event> Events() const;
    std::vector<Event> EventsOf(Kind kind) const;
    std::vector<int> MessageIds() const;  // messages shown, in order
    std::vector<int> QuestionIds() const; // questions asked, in order
    QStringList LogLines() const;         // log lines in the order they were added
    QStringList StatusTexts() const;
    QStringList MessageTexts() const;
    std::vector<int> ProgressPositions() const;
    std::vector<int> ActivityFrames() const;
    bool Saw(int messageId) const;
    void Clear();

    void Record(Kind kind, int id, const QString& text);

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    std::vector<int> activityFrames_;
};

} // namespace quendrel::test
