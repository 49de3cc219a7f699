#include "platform/KeyboardState.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <unordered_map>

KeyboardState::KeyboardState() {
  QCoreApplication::instance()->installEventFilter(this);
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
      if (state != Qt::ApplicationActive) Clear();
    });
  }
}

KeyboardState::~KeyboardState() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

int KeyboardState::KeyCodeOfQtKey(int qtKey) {
  // PC set-1 scan codes of the main block, by row.
  static const std::unordered_map<int, int> codes = [] {
    std::unordered_map<int, int> map{
        {Qt::Key_Escape, DIK_ESCAPE}, {Qt::Key_Backspace, 14}, {Qt::Key_Tab, 15},
        {Qt::Key_Return, 28},         {Qt::Key_Enter, 28},     {Qt::Key_Control, DIK_LCONTROL},
        {Qt::Key_Shift, DIK_LSHIFT},  {Qt::Key_Alt, 56},       {Qt::Key_Space, DIK_SPACE},
    };
    auto row = [&map](const char* keys, int firstCode) {
      for (int i = 0; keys[i]; ++i) map[keys[i]] = firstCode + i;
    };
    row("1234567890", 2);
    row("QWERTYUIOP", 16);
    row("ASDFGHJKL", 30);
    row("ZXCVBNM", 44);
    return map;
  }();
  auto it = codes.find(qtKey);
  return it == codes.end() ? 0 : it->second;
}

int KeyboardState::KeyCodeOf(const QKeyEvent& event) {
  // X11 key codes are the kernel's input codes plus 8; synthetic events carry no scan code.
  quint32 scan = event.nativeScanCode();
  if (scan >= 8 && scan < 8 + 256 && QGuiApplication::platformName() == QLatin1String("xcb")) {
    return static_cast<int>(scan - 8);
  }
  return KeyCodeOfQtKey(event.key());
}

bool KeyboardState::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A held key repeats as release/press pairs; it stays down until the real release.
    if (!key->isAutoRepeat()) {
      if (int code = KeyCodeOf(*key); code > 0) keys_[code] = type == QEvent::KeyPress ? 0x80 : 0;
    }
    if (captured_) return true;
  }
  // Qt asks the focus widget whether it takes a key itself before trying the shortcuts; saying
  // yes for it keeps every shortcut (menus, tool keys, mnemonics) from firing.
  if (captured_ && type == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return QObject::eventFilter(watched, event);
}
