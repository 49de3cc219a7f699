/*
 * Each dialog call records a Request first and then, for the kinds that return something, takes
 * the next answer from that kind's own queue through Take. Because the request is recorded before
 * the answer is taken, Requests() still shows a prompt whose missing answer made the call throw.
 * Message boxes are only recorded and consume no answer. Choose turns the queued answer's text
 * into its index among the answers the question offers.
 */
#include "support/ScriptedDialogs.h"

#include <stdexcept>

// Answers come out first in, first out; an empty queue throws and names the dialog kind in the
// message.
std::string ScriptedDialogs::Take(std::deque<std::string>& answers, const char* what) {
  if (answers.empty())
    throw std::logic_error(std::string("unexpected ") + what + " dialog: no answer queued");
  std::string answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

std::string ScriptedDialogs::OpenFile(const FileDialogOptions& options) {
  requests_.push_back({Kind::OpenFile, options.title, {}, options});
  return Take(openAnswers_, "open-file");
}

std::string ScriptedDialogs::SaveFile(const FileDialogOptions& options) {
  requests_.push_back({Kind::SaveFile, options.title, {}, options});
  return Take(saveAnswers_, "save-file");
}

void ScriptedDialogs::MessageBox(const std::string& text, const std::string& title) {
  requests_.push_back({Kind::MessageBox, title, text, {}});
}

std::string ScriptedDialogs::InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& initialText) {
  requests_.push_back({Kind::InputBox, title, prompt, {}, initialText});
  return Take(inputAnswers_, "input-box");
}

int ScriptedDialogs::Choose(const std::string& text, const std::string& title,
                            const std::vector<std::string>& answers) {
  requests_.push_back({Kind::Choice, title, text, {}});
  // The answer is popped before it is matched, so a queued answer that matches nothing is used up
  // when the error is thrown.
  const std::string answer = Take(choiceAnswers_, "question");
  // With duplicate answers, the index of the first match is returned.
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (answers[i] == answer) return static_cast<int>(i);
  }
  throw std::logic_error("the queued answer \"" + answer + "\" is not one of the question's answers");
}

// Filters the recorded requests down to the message boxes, keeping their order.
std::vector<std::string> ScriptedDialogs::Messages() const {
  std::vector<std::string> texts;
  for (const Request& r : requests_) {
    if (r.kind == Kind::MessageBox) texts.push_back(r.text);
  }
  return texts;
}
