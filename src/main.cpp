// Cumulor: animated loops of weather radar images.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Cumulor");
  QMainWindow window;
  window.setWindowTitle("Cumulor");
  window.resize(800, 600);
  window.show();
  return QApplication::exec();
}
