// test_painter: type a triangle test, press Enter to see it drawn to scale, click the picture to
// save it as N.in and N.png in the current folder.
#include <QApplication>
#include <exception>

#include "tasks/triangle/test_painter/MainUnit.hpp"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ModalMessageBoxes boxes;
  try {
    const std::unique_ptr<TForm1> Form1 = CreateForm1(boxes, ".");
    return QApplication::exec();
  } catch (const std::exception& e) {
    boxes.ShowMessage(QString::fromLocal8Bit(e.what()));
    return 1;
  }
}
