#pragma once
// The one application object of the ui test program, on the offscreen platform unless the
// environment names another. Created on first use and kept until the process ends.

#include <QApplication>

namespace UiTest {

inline QApplication& App() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing it down among the exit handlers, after Qt's own globals are
  // gone, crashes once input devices exist (any test that sent a click).
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace UiTest
