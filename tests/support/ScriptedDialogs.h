// Dialogs answered from queues that a test fills beforehand; every question is recorded.
// A question with no queued answer raises std::logic_error, so an unexpected prompt fails the test.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

class ScriptedDialogs : public Dialogs {
 public:
  enum class Kind { OpenFile, SaveFile, MessageBox, InputBox, Choice };
  struct Request {
    Kind kind;
    std::string title;
    std::string text;           // message text or input prompt
    FileDialogOptions options;  // file dialogs
    std::string initialText;    // input box
  };

  // Answers in the order they will be asked; empty text is a cancel.
  void AnswerOpenFile(std::string path) { openAnswers_.push_back(std::move(path)); }
  void AnswerSaveFile(std::string path) { saveAnswers_.push_back(std::move(path)); }
  void AnswerInputBox(std::string text) { inputAnswers_.push_back(std::move(text)); }
  // The text of the answer to give to the next question (it must be one of its answers).
  void AnswerChoice(std::string answer) { choiceAnswers_.push_back(std::move(answer)); }

  std::string OpenFile(const FileDialogOptions& options) override;
  std::string SaveFile(const FileDialogOptions& options) override;
  void MessageBox(const std::string& text, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& initialText = {}) override;
  int Choose(const std::string& text, const std::string& title,
             const std::vector<std::string>& answers) override;

  const std::vector<Request>& Requests() const { return requests_; }
  // The texts of the message boxes shown, in order.
  std::vector<std::string> Messages() const;
  // True when every queued answer was used.
  bool AllAnswered() const {
    return openAnswers_.empty() && saveAnswers_.empty() && inputAnswers_.empty() && choiceAnswers_.empty();
  }

 private:
  std::string Take(std::deque<std::string>& answers, const char* what);
  std::deque<std::string> openAnswers_, saveAnswers_, inputAnswers_, choiceAnswers_;
  std::vector<Request> requests_;
};
