// The real window driven by Qt Test on the offscreen platform: the hint, Enter, other keys and
// clicks that save into a temporary folder. Message boxes are recorded, not shown.
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <vector>

#include "tasks/triangle/test_painter/MainUnit.hpp"
#include "tasks/triangle/test_painter/core/bmp.hpp"
#include "tasks/triangle/test_painter/core/plot.hpp"

namespace {

// Stands in for the modal boxes, which would wait for a user and block the test. Each text is kept
// in the order shown, together with whether a window was visible at that moment.
class RecordedBoxes final : public MessageBoxes {
 public:
  struct Shown {
    QString text;
    bool window_visible;  // whether any window was on screen while the box was up
  };
  std::vector<Shown> shown;

  void ShowMessage(const QString& text) override {
    bool visible = false;
    // The list of top-level widgets includes hidden ones, so each is asked whether it is visible.
    for (const QWidget* w : QApplication::topLevelWidgets()) visible = visible || w->isVisible();
    shown.push_back({text, visible});
  }
};

// A file that cannot be opened reads as empty, so comparing the result with expected content also
// fails when the file is missing.
QByteArray read_file(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool same_picture(const painter::Canvas& a, const painter::Canvas& b) {
  for (int row = 0; row < painter::Canvas::height; ++row)
    for (int column = 0; column < painter::Canvas::width; ++column)
      if (a.black(column, row) != b.black(column, row)) return false;
  return true;
}

bool picture_shows(const QImage& image, const painter::Canvas& canvas) {
  // The size is compared first, so the loops read only pixels that exist in both pictures.
  if (image.width() != painter::Canvas::width || image.height() != painter::Canvas::height)
    return false;
  for (int row = 0; row < painter::Canvas::height; ++row)
    for (int column = 0; column < painter::Canvas::width; ++column)
      if (image.pixel(column, row) !=
          (canvas.black(column, row) ? qRgb(0, 0, 0) : qRgb(255, 255, 255)))
        return false;
  return true;
}

const char* const example = "0 0 10 10 5 5 10 10";

}  // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it, and once
// per row for a test with a _data slot. Every run therefore has its own folder and window. boxes_
// is declared before form_ and so outlives it.
class PainterWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> folder_;
  RecordedBoxes boxes_;
  std::unique_ptr<TForm1> form_;

  QString path(const QString& name) const { return folder_->filePath(name); }
  // Writes a known content, so a test can tell an untouched file from an overwritten one. A failed
  // QVERIFY returns only from this helper, but the failure is still recorded.
  void touch(const QString& name) const {
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  // Replaces the whole text and presses Enter as a user would, through key events to the field.
  void type_and_enter(const QString& text) {
    form_->Edit1->clear();
    QTest::keyClicks(form_->Edit1, text);
    QTest::keyClick(form_->Edit1, Qt::Key_Return);
  }
  void click_picture() { QTest::mouseClick(form_->Image1, Qt::LeftButton, {}, QPoint(100, 100)); }
  // The hint box is shown on creation; the boxes after it are the ones a test caused.
  std::vector<RecordedBoxes::Shown> later_boxes() const {
    // Needs at least the hint box in the list: on an empty list, begin() + 1 would already be past
    // the end.
    return {boxes_.shown.begin() + 1, boxes_.shown.end()};
  }

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    // The list must be empty before the form is created, because creation shows the hint and
    // later_boxes() takes the first entry for it.
    boxes_.shown.clear();
    form_ = CreateForm1(boxes_, std::filesystem::path(folder_->path().toStdString()));
  }
  void cleanup() {
    // The window goes before its folder. Write permission is restored in between, because one test
    // takes it away and the folder's files could not be deleted without it; cleanup() also runs
    // after a failed test.
    form_.reset();
    QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    folder_.reset();
  }

  // The box recorded whether a window was visible while it was up, which is how the order can
  // still be checked after both have appeared.
  void hintComesBeforeTheWindow() {
    QCOMPARE(boxes_.shown.size(), 1u);
    QCOMPARE(boxes_.shown[0].text, QString::fromUtf8(painter_hint));
    QVERIFY(boxes_.shown[0].text.startsWith(QString::fromUtf8("В окошко наберите тест")));
    QVERIFY(!boxes_.shown[0].window_visible);
    QVERIFY(form_->isVisible());
  }

  void layoutAndNames() {
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form_->size(), QSize(229, 274));
    QCOMPARE(form_->Image1->geometry(), QRect(8, 8, 200, 200));
    QCOMPARE(form_->Edit1->geometry(), QRect(8, 231, 200, 21));
    QCOMPARE(form_->Image1->objectName(), QStringLiteral("Image1"));
    QCOMPARE(form_->Edit1->objectName(), QStringLiteral("Edit1"));
    QCOMPARE(form_->font().pixelSize(), 11);
    QVERIFY(form_->Edit1->text().isEmpty());
    QCOMPARE(form_->Image1->picture(), nullptr);
    // Edit1 is first in the tab order, and a text longer than the default limit fits.
    QCOMPARE(form_->Image1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form_->Edit1->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    // A QLineEdit cuts text at 32767 characters by default, so 40000 characters show that the
    // limit was raised.
    const QString long_text(40000, QLatin1Char('7'));
    form_->Edit1->setText(long_text);
    QCOMPARE(form_->Edit1->text(), long_text);
  }

  // Compares the window's canvas with one painted directly by the core from the same text, then
  // the pixels on screen with that canvas, so an error in passing the text on is told apart from
  // one in showing the picture.
  void enterDrawsTheTest() {
    type_and_enter(QString::fromLatin1(example));
    const painter::Canvas* picture = form_->Image1->picture();
    QVERIFY(picture != nullptr);
    painter::Canvas expected;
    painter::paint_test(expected, example);
    QVERIFY(same_picture(*picture, expected));
    QVERIFY(picture->black(66, 100));  // triangle 2's leg along y
    // What the control shows on screen is that bitmap.
    QVERIFY(picture_shows(form_->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32),
                          expected));
    QVERIFY(later_boxes().empty());
  }

  void otherKeysChangeNothing() {
    QTest::keyClicks(form_->Edit1, QString::fromLatin1(example));
    QCOMPARE(form_->Image1->picture(), nullptr);  // typing alone creates no picture

    type_and_enter(QString::fromLatin1(example));
    // A copy, not a pointer: the window's own canvas may change with the keys that follow, and the
    // comparison would then be of the canvas with itself.
    painter::Canvas before = *form_->Image1->picture();
    form_->Edit1->clear();
    QTest::keyClicks(form_->Edit1, QStringLiteral("0 0 1 1 5 5 -1 -1"));
    for (const Qt::Key key :
         {Qt::Key_Space, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_F2})
      QTest::keyClick(form_->Edit1, key);
    QVERIFY(same_picture(*form_->Image1->picture(), before));

    // Enter redraws from a cleared picture: nothing of the first test is left.
    form_->Edit1->setFocus();
    // The new test has a box from 0 to 5 instead of 0 to 15, so its picture differs from the
    // first, and any line left over would show.
    type_and_enter(QStringLiteral("0 0 1 1 5 5 -1 -1"));
    painter::Canvas expected;
    painter::paint_test(expected, "0 0 1 1 5 5 -1 -1");
    QVERIFY(same_picture(*form_->Image1->picture(), expected));
  }

  void flatBoxIsClearedAndReported() {
    type_and_enter(QString::fromLatin1(example));
    // Every x is 7, so the box has no width. The example drawn just before gives the clearing
    // something to remove.
    type_and_enter(QStringLiteral("7 0 0 5 7 3 0 -9"));
    painter::Canvas cleared;
    cleared.clear();
    QVERIFY(same_picture(*form_->Image1->picture(), cleared));
    QCOMPARE(later_boxes().size(), 1u);
    QVERIFY(later_boxes()[0].text.contains(QStringLiteral("not drawn")));

    type_and_enter(QStringLiteral("1 2 x"));  // unreadable: cleared, and no box
    QVERIFY(same_picture(*form_->Image1->picture(), cleared));
    // The count is still 1: the only box is the one from the flat test.
    QCOMPARE(later_boxes().size(), 1u);
  }

  void clicksSaveUnderTheFirstFreeNumber() {
    type_and_enter(QString::fromLatin1(example));
    click_picture();
    QCOMPARE(form_->windowTitle(), QStringLiteral("1 SAVED"));
    QCOMPARE(read_file(path("1.in")), QByteArray("0 0 10 10 5 5 10 10\r\n"));
    // The format is named explicitly because the suffix says PNG while the content is BMP.
    const QImage saved(path("1.png"), "BMP");  // a BMP file under the .png name
    QVERIFY(read_file(path("1.png")).startsWith("BM"));
    QVERIFY(picture_shows(saved.convertToFormat(QImage::Format_RGB32), *form_->Image1->picture()));

    // The saved text is the field as it is now, not as it was drawn.
    QTest::keyClicks(form_->Edit1, QStringLiteral(" 100%"));
    click_picture();
    QCOMPARE(form_->windowTitle(), QStringLiteral("2 SAVED"));
    QCOMPARE(read_file(path("2.in")), QByteArray("0 0 10 10 5 5 10 10 100%\r\n"));
    QCOMPARE(read_file(path("2.png")), read_file(path("1.png")));
    QVERIFY(later_boxes().empty());
  }

  // The second row has a picture without its test file: only .in files take a number, so 1 is free
  // and the old 1.png is replaced.
  void clickFillsAGapAndOverwritesAStrayPicture_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QStringList>("kept");  // files the click must not touch
    QTest::newRow("1.in and 3.in present")
        << QStringList{"1.in", "3.in"} << "2" << QStringList{"1.in", "3.in"};
    QTest::newRow("only 1.png present") << QStringList{"1.png"} << "1" << QStringList{};
  }
  void clickFillsAGapAndOverwritesAStrayPicture() {
    QFETCH(QStringList, present);
    QFETCH(QString, stem);
    QFETCH(QStringList, kept);
    for (const QString& name : present) touch(name);
    type_and_enter(QString::fromLatin1(example));
    click_picture();
    QCOMPARE(form_->windowTitle(), stem + " SAVED");
    QCOMPARE(read_file(path(stem + ".in")), QByteArray("0 0 10 10 5 5 10 10\r\n"));
    QCOMPARE(read_file(path(stem + ".png")),
             QByteArray::fromStdString(painter::bmp_bytes(*form_->Image1->picture())));
    // These files still hold what touch() wrote, so the save went into the gap without changing
    // its neighbours.
    for (const QString& name : kept) QCOMPARE(read_file(path(name)), QByteArray("old"));
  }

  // Without a first Enter there is no picture, so only the .in file is written. It still takes its
  // number, and the second click saves as 2.
  void clickBeforeAnyEnterSavesTheTextOnly() {
    QTest::keyClicks(form_->Edit1, QStringLiteral("1 2 3 "));
    form_->Edit1->insert(QString::fromUtf8("\xD0\xB6"));  // a Cyrillic letter, beyond key clicks
    click_picture();
    QCOMPARE(form_->windowTitle(), QStringLiteral("1 SAVED"));
    QCOMPARE(read_file(path("1.in")), QByteArray("1 2 3 \xD0\xB6\r\n"));  // saved in UTF-8
    QVERIFY(!QFile::exists(path("1.png")));
    click_picture();
    QCOMPARE(form_->windowTitle(), QStringLiteral("2 SAVED"));
  }

  // An empty name stands for the row that removes the folder's write permission; any other name is
  // created as a folder where the file should go.
  void failedSaveIsReportedAndNotClaimed_data() {
    QTest::addColumn<QString>("blocked");  // what keeps the click from writing
    QTest::newRow("folder without write permission") << QString();
    QTest::newRow("1.in is a folder") << QStringLiteral("1.in");
  }
  void failedSaveIsReportedAndNotClaimed() {
    QFETCH(QString, blocked);
    type_and_enter(QString::fromLatin1(example));
    if (blocked.isEmpty()) {
      QVERIFY(QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::ExeOwner));
      // The superuser can write despite the permission bits, so the save would succeed; asking the
      // system directly shows whether the block works for this user.
      if (access(folder_->path().toLocal8Bit().constData(), W_OK) == 0)
        QSKIP("permission bits do not stop this user from writing (running as the superuser)");
    } else {
      QVERIFY(QDir(folder_->path()).mkdir(blocked));
    }
    click_picture();
    // The title keeps its first value, so a failed save is not announced as SAVED. Exactly one box
    // gives the reason, and no picture is written without its test.
    QCOMPARE(form_->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(later_boxes().size(), 1u);
    QVERIFY2(later_boxes()[0].text.startsWith(QStringLiteral("Not saved: cannot write 1.in: ")),
             qPrintable(later_boxes()[0].text));
    QVERIFY(!QFile::exists(path("1.png")));
  }

  // Here the test file is written before the picture fails. 1.in stays with its full content, but
  // the click still counts as not saved and the title does not change.
  void failedPictureIsReportedAndNotClaimed() {
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("1.png")));
    type_and_enter(QString::fromLatin1(example));
    click_picture();
    QCOMPARE(form_->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(later_boxes().size(), 1u);
    QVERIFY2(later_boxes()[0].text.startsWith(QStringLiteral("Not saved: cannot write 1.png: ")),
             qPrintable(later_boxes()[0].text));
    QCOMPARE(read_file(path("1.in")), QByteArray("0 0 10 10 5 5 10 10\r\n"));
  }
};

// Supplies a main() that creates the application and runs the slots. The .moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PainterWindowTest)
#include "painter_window_tests.moc"
