// Cumulor: animated loops of weather radar images.
#include <QApplication>

#include "platform/inet/system_connection.h"
#include "shell/form1.h"
#include "shell/start_up.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Cumulor"));
  // The hidden windows never count: the program ends when the main window has unloaded.
  QApplication::setQuitOnLastWindowClosed(false);
  // The system's reachability and NetworkManager's dial-up profile answer the connection calls.
  platform::SystemConnection connection;
  platform::ScopedConnection useConnection(connection);
  shell::Program program;
  if (shell::Main(program) != shell::MainResult::Shown) return 0;
  // Every wait the close was asked in ends with it: no window is asked again whether it may.
  QObject::connect(program.form1(), &platform::Form::unloaded, &app,
                   [] { QCoreApplication::exit(0); });
  return QApplication::exec();
}
