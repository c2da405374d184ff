/*
 * Builds a small Qt window and routes its two actions to the painter core. Enter in the field
 * passes through the event filter to Edit1KeyPress, which has the core redraw the canvas, calling
 * back into PlotPoint for each corner. A left click travels from TImage's signal to Image1Click,
 * which saves the field's text and the canvas. The two paths share the canvas held by TImage,
 * which does not exist until the first Enter.
 */
#include "tasks/triangle/test_painter/MainUnit.hpp"

#include <QEvent>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "tasks/triangle/test_painter/core/plot.hpp"
#include "tasks/triangle/test_painter/core/saving.hpp"

const char* const painter_hint =
    "В окошко наберите тест в формате как в условии и нажмите enter. Он появится на экране. "
    "Не нажимайте без надобности на изображение! Это приведет к попытке сохранения файлов с "
    "именем 1.in и 1.png. Если такие уже существуют, то 2.in и т.д.";

void ModalMessageBoxes::ShowMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("test_painter"), text, QMessageBox::Ok);
  box.exec();
}

TImage::TImage(QWidget* parent) : QWidget(parent) {}

painter::Canvas& TImage::canvas() {
  // Created on demand because a missing bitmap has a meaning: nothing is painted and a save writes
  // no picture. Even an unreadable text creates it, since Edit1KeyPress asks for the canvas before
  // the text is read.
  if (!picture_) picture_.emplace();
  return *picture_;
}

void TImage::paintEvent(QPaintEvent*) {
  if (!picture_) return;  // an empty picture shows the form behind it
  QImage image(painter::Canvas::width, painter::Canvas::height, QImage::Format_RGB32);
  for (int row = 0; row < painter::Canvas::height; ++row) {
    for (int column = 0; column < painter::Canvas::width; ++column) {
      image.setPixel(column, row,
                     picture_->black(column, row) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  }
  QPainter(this).drawImage(0, 0, image);
}

void TImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
}

// A click is a left press and release, both on the picture.
void TImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  // Cleared before the position test, so a release outside the picture ends the press without a
  // click.
  pressed_ = false;
  if (rect().contains(event->position().toPoint())) emit clicked();
}

// The form has no parent, so its creator owns it, while Qt deletes the two child widgets with it.
// boxes is kept by reference and must outlive the form.
TForm1::TForm1(MessageBoxes& boxes, std::filesystem::path folder)
    : QWidget(nullptr),
      Image1(new TImage(this)),
      Edit1(new QLineEdit(this)),
      boxes_(boxes),
      folder_(std::move(folder)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);
  move(0, 0);
  resize(229, 274);

  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(8, 8, 200, 200);
  connect(Image1, &TImage::clicked, this, [this] { guarded([this] { Image1Click(); }); });

  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(8, 231, 200, 21);
  Edit1->setMaxLength(std::numeric_limits<int>::max());  // no length limit
  Edit1->installEventFilter(this);
  Edit1->setFocus();  // the only control in the tab order

  // Last, because it opens a message box and the widgets should be complete by then.
  FormCreate();
}

void TForm1::FormCreate() {
  boxes_.ShowMessage(QString::fromUtf8(painter_hint));
}

namespace {

// The character a key press types: Enter on either keypad is a carriage return (13).
QChar key_character(const QKeyEvent& press) {
  if (press.key() == Qt::Key_Return || press.key() == Qt::Key_Enter) return QChar(13);
  // Keys such as Shift or the arrows carry no text, so at(0) would be out of range; the null
  // character returned instead is ignored by Edit1KeyPress.
  return press.text().isEmpty() ? QChar() : press.text().at(0);
}

// The field's text in UTF-8, as the core reads and saves it.
std::string utf8_text(const QLineEdit& field) {
  return field.text().toStdString();
}

}  // namespace

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    QChar key = key_character(*static_cast<QKeyEvent*>(event));
    guarded([&] { Edit1KeyPress(key); });
  }
  return false;  // the key goes on to the field as usual
}

void TForm1::Edit1KeyPress(QChar& key) {
  if (key != QChar(13)) return;
  // box_ goes in by reference: paint_test sets it before the first callback, and PlotPoint then
  // reads the same member.
  const painter::PaintOutcome outcome = painter::paint_test(
      Image1->canvas(), utf8_text(*Edit1), box_,
      [this](std::int32_t x, std::int32_t y, bool draw) { PlotPoint(x, y, draw); });
  // Needed for every outcome, since the canvas has been cleared even when nothing was drawn.
  Image1->update();
  if (outcome == painter::PaintOutcome::flat_box) {
    boxes_.ShowMessage(QStringLiteral(
        "The test is not drawn: all its x values or all its y values are equal, so it has no "
        "width or no height to scale to."));
  }
}

void TForm1::PlotPoint(std::int32_t x, std::int32_t y, bool draw) {
  // With a box from 0 to 40 on both axes and a 200-pixel picture, (10, 10) lands on column 50 and
  // row 200 - 50 = 150.
  painter::plot_point(Image1->canvas(), box_, Image1->width(), Image1->height(), x, y, draw);
}

void TForm1::Image1Click() {
  // The text is read at the click, while the picture is the one left by the last Enter.
  const painter::SaveResult saved =
      painter::save_test(folder_, utf8_text(*Edit1), Image1->picture());
  if (saved.caption_changes()) {
    setWindowTitle(QString::fromStdString(painter::saved_caption(saved.number)));
  } else {
    boxes_.ShowMessage(QStringLiteral("Not saved: ") +
                       QString::fromStdString(saved.error.value_or("")));
  }
}

// Wraps the handlers Qt calls, because exceptions must not travel through Qt's event dispatch.
// Only types derived from std::exception are caught.
template <typename Handler>
void TForm1::guarded(Handler handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    boxes_.ShowMessage(QString::fromLocal8Bit(e.what()));
  }
}

std::unique_ptr<TForm1> CreateForm1(MessageBoxes& boxes, const std::filesystem::path& folder) {
  auto form = std::make_unique<TForm1>(boxes, folder);
  form->show();
  return form;
}
