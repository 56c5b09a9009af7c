/*
 * Tests the zoom window that shows a page's photo over its opener, and the size rules it uses.
 * areaZoom gives the panel size for a screen, and dimensioneAdattata fits a photo into that panel.
 * Each window test first registers a callback with allaProssimaModale, which runs once the next
 * modal window opens. The test then calls mostraZoom, checks the window from inside the callback
 * and closes it there. The flags the callback sets are read only after mostraZoom has returned,
 * and modaleMancata reports a modal that never appeared.
 */
#include "app/vistaimmagine.h"
#include "editor/dimensionizoom.h"
#include "editor/frmzoom.h"

#include "support/percorsi_supporto.h"
#include "support/supporto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

namespace {

// A photo of a single colour. The RGB32 format lets the rendered pixels be compared exactly with
// QColor values.
QImage tinta(const QSize &dimensione, const QColor &colore)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    return immagine;
}

} // namespace

class TestZoom : public QObject
{
    Q_OBJECT

private slots:
    void dimensioni_data();
    void dimensioni();
    void finestraSuQuestoSchermo_data();
    void finestraSuQuestoSchermo();
    void chiusura_data();
    void chiusura();
    void vistaDisegnaSoloNelRettangolo();
    void dimensioniReali_data();
    void dimensioniReali();
    void cleanup();
};

// Closes any modal window that a failed check left open, and resets the state that modaleMancata
// reads, so one row cannot spoil the next.
void TestZoom::cleanup()
{
    chiudiModali();
    azzeraModaleMancata();
}

void TestZoom::dimensioni_data()
{
    QTest::addColumn<QSize>("schermo");
    QTest::addColumn<QSize>("foto");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("disegno");

    // The panel is the screen less 60 pixels in width and 90 in height: 1920x1080 gives 1860x990,
    // and 1280x1024 gives 1220x934.
    const QSize fullHd(1920, 1080);
    // The scan is limited by height, at a scale of 990/3508: its width becomes 2480*990/3508 =
    // 699.9, rounded to 700. Photos that already fit keep their own size and are never enlarged.
    QTest::newRow("scansione A4 a 300 dpi") << fullHd << QSize(2480, 3508) << QSize(1860, 990) << QSize(700, 990);
    QTest::newRow("foto piccola, dimensione propria") << fullHd << QSize(300, 400) << QSize(1860, 990) << QSize(300, 400);
    QTest::newRow("segnaposto") << fullHd << QSize(307, 409) << QSize(1860, 990) << QSize(307, 409);
    QTest::newRow("esattamente l'area") << fullHd << QSize(1860, 990) << QSize(1860, 990) << QSize(1860, 990);
    // One extra pixel of width sets the scale to 1860/1861, so the height becomes 990*1860/1861 =
    // 989.5, shown as 989.
    QTest::newRow("un pixel in più in larghezza") << fullHd << QSize(1861, 990) << QSize(1860, 990) << QSize(1860, 989);
    QTest::newRow("panoramica, limitata in larghezza") << fullHd << QSize(4000, 1000) << QSize(1860, 990) << QSize(1860, 465);
    // At 1*990/20000 the width would round to zero, but it is kept at one pixel so the strip stays
    // visible.
    QTest::newRow("striscia sottile non sparisce") << fullHd << QSize(1, 20000) << QSize(1860, 990) << QSize(1, 990);
    QTest::newRow("schermo 1280 x 1024") << QSize(1280, 1024) << QSize(2480, 3508) << QSize(1220, 934) << QSize(660, 934);
    // A screen smaller than the margins gives an empty panel, clamped at zero rather than
    // negative, and the fitted photo is empty too.
    QTest::newRow("schermo minuscolo") << QSize(50, 80) << QSize(300, 400) << QSize(0, 0) << QSize(0, 0);
}

void TestZoom::dimensioni()
{
    QFETCH(QSize, schermo);
    QFETCH(QSize, foto);
    QFETCH(QSize, area);
    QFETCH(QSize, disegno);

    QCOMPARE(areaZoom(schermo), area);
    QCOMPARE(dimensioneAdattata(foto, areaZoom(schermo)), disegno);
}

void TestZoom::finestraSuQuestoSchermo_data()
{
    QTest::addColumn<QSize>("foto");
    QTest::newRow("scansione grande") << QSize(2480, 3508);
    QTest::newRow("segnaposto") << QSize(307, 409);
}

// The zoom command on whatever screen the run has: a fresh window owned by
// the opener, maximised, the panel and the picture at the screen less the
// margins, the picture centred on the screen, and the window gone after.
void TestZoom::finestraSuQuestoSchermo()
{
    QFETCH(QSize, foto);
    QWidget proprietario;
    proprietario.show();

    const QSize schermo = QGuiApplication::primaryScreen()->size();
    const QSize area = areaZoom(schermo);
    QPointer<TfrmZoom> vista;
    bool controllato = false;
    // Each check runs while the window is open. The zoom window's own members are read directly,
    // so a failed check stops the callback with the window still open, and cleanup then closes it.
    allaProssimaModale([&](QWidget *m) {
        vista = qobject_cast<TfrmZoom *>(m);
        QVERIFY(vista);
        QCOMPARE(vista->parentWidget(), &proprietario);
        QCOMPARE(vista->windowTitle(), QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
        QVERIFY(vista->windowState() & Qt::WindowMaximized);
        QCOMPARE(vista->panContainer->size(), area);
        QCOMPARE(vista->imgFoto->size(), area);
        QCOMPARE(vista->imgFoto->immagine().size(), foto);

        const QRect disegno = vista->imgFoto->rettangoloDisegno();
        QCOMPARE(disegno.size(), dimensioneAdattata(foto, area));
        const QPoint centroSulloSchermo = vista->imgFoto->mapToGlobal(disegno.center());
        const QPoint centroFinestra = vista->mapToGlobal(vista->rect().center());
        // The centres are allowed to differ by two pixels in total, because halving odd sizes
        // rounds in both the drawn rectangle and the window.
        QVERIFY2((centroSulloSchermo - centroFinestra).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2 / %3,%4").arg(centroSulloSchermo.x()).arg(centroSulloSchermo.y())
                                .arg(centroFinestra.x()).arg(centroFinestra.y())));
        controllato = true;
        // Clicking the centre of the drawn photo closes the window. It comes after every check,
        // because the window stops being usable once it closes.
        QTest::mouseClick(vista->imgFoto, Qt::LeftButton, {}, disegno.center());
    });
    mostraZoom(&proprietario, tinta(foto, Qt::darkGreen));

    QVERIFY(!modaleMancata());
    QVERIFY(controllato);
    // Runs the pending deferred deletions, so that a window freed with deleteLater is really gone
    // before the QPointer is tested.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(vista.isNull());
    QVERIFY(proprietario.findChildren<TfrmZoom *>().isEmpty());
}

void TestZoom::chiusura_data()
{
    QTest::addColumn<QString>("come");
    QTest::newRow("clic sulla foto") << QStringLiteral("foto");
    QTest::newRow("clic sul pannello") << QStringLiteral("pannello");
    QTest::newRow("pulsante di chiusura") << QStringLiteral("barra");
}

void TestZoom::chiusura()
{
    QFETCH(QString, come);
    QWidget proprietario;
    proprietario.show();

    bool chiusa = false;
    allaProssimaModale([&](QWidget *m) {
        auto *vista = qobject_cast<TfrmZoom *>(m);
        QVERIFY(vista);
        // The finished signal records that the dialog ended, whichever of the three paths closed
        // it.
        QObject::connect(vista, &QDialog::finished, [&] { chiusa = true; });
        if (come == QLatin1String("foto")) {
            QTest::mouseClick(vista->imgFoto, Qt::LeftButton);
        } else if (come == QLatin1String("pannello")) {
            QTest::mouseClick(vista->panContainer, Qt::LeftButton);
        } else {
            // A close event sent to the native window stands in for the title bar's close button.
            QCloseEvent evento;
            QCoreApplication::sendEvent(vista->windowHandle(), &evento);
        }
    });
    mostraZoom(&proprietario, tinta(QSize(300, 400), Qt::red));
    QVERIFY(!modaleMancata());
    QVERIFY(chiusa);
}

// The view paints the picture exactly where it says and nowhere else, and
// only the left button counts as a click.
void TestZoom::vistaDisegnaSoloNelRettangolo()
{
    VistaImmagine vista;
    vista.resize(400, 300);
    QImage foto = tinta(QSize(800, 400), Qt::red);
    vista.impostaImmagine(foto);
    // 800x400 fitted into 400x300 uses a scale of 0.5, giving 400x200, centred vertically with
    // (300-200)/2 = 50 pixels above and below.
    QCOMPARE(vista.rettangoloDisegno(), QRect(0, 50, 400, 200));

    QImage schermata(vista.size(), QImage::Format_RGB32);
    schermata.fill(Qt::white);
    vista.render(&schermata, QPoint(), QRegion(), QWidget::DrawChildren);
    // The centre and both inner corners must be red. The rows just outside, y = 49 and y = 250,
    // must keep the white background.
    QCOMPARE(schermata.pixelColor(200, 150), QColor(Qt::red));
    QCOMPARE(schermata.pixelColor(0, 50), QColor(Qt::red));
    QCOMPARE(schermata.pixelColor(399, 249), QColor(Qt::red));
    QCOMPARE(schermata.pixelColor(200, 49), QColor(Qt::white));
    QCOMPARE(schermata.pixelColor(200, 250), QColor(Qt::white));

    int clic = 0;
    connect(&vista, &VistaImmagine::clicked, [&] { ++clic; });
    // A right click must not emit clicked, and only a left click counts as one.
    QTest::mouseClick(&vista, Qt::RightButton);
    QCOMPARE(clic, 0);
    QTest::mouseClick(&vista, Qt::LeftButton);
    QCOMPARE(clic, 1);
}

void TestZoom::dimensioniReali_data()
{
    QTest::addColumn<QString>("come"); // how the picture is scrolled
    QTest::addColumn<bool>("verticale");
    QTest::newRow("down arrow") << "giu" << true;
    QTest::newRow("page down") << "pagina" << true;
    QTest::newRow("right arrow") << "destra" << false;
    QTest::newRow("mouse wheel") << "rotella" << true;
    QTest::newRow("drag") << "trascina" << false;
}

// Key 1 (or the button) shows the picture one pixel to one pixel, which the
// user scrolls by keys and mouse; a drag is no click and leaves the window
// open; key 0 goes back to the fitted view, and a click still closes it.
void TestZoom::dimensioniReali()
{
    QFETCH(QString, come);
    QFETCH(bool, verticale);
    QWidget proprietario;
    proprietario.show();
    // Every pixel its own colour: a shift of one shows.
    QImage foto(3000, 4000, QImage::Format_RGB32);
    // Red holds x&0xff, green holds y&0xff, and blue holds the high bits of both. For example,
    // (300, 500) gives 44, 244 and 1*16+1 = 17. No two pixels share a colour, so a shift of one
    // pixel changes the grab.
    for (int y = 0; y < foto.height(); ++y)
        for (int x = 0; x < foto.width(); ++x)
            foto.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x >> 8) * 16 + (y >> 8)));
    bool controllato = false;
    bool chiusa = false;
    allaProssimaModale([&](QWidget *m) {
        auto *vista = qobject_cast<TfrmZoom *>(m);
        QVERIFY(vista);
        QObject::connect(vista, &QDialog::finished, [&] { chiusa = true; });
        // The window must be on screen before visibility and keys can be checked.
        QVERIFY(QTest::qWaitForWindowExposed(vista));
        QVERIFY(!vista->dimensioniReali());
        QVERIFY(vista->btnDimensioni->isVisible());
        QTest::keyClick(vista, Qt::Key_1);
        QVERIFY(vista->dimensioniReali());
        QVERIFY(vista->scrReale->isVisible() && !vista->imgFoto->isVisible());
        QCOMPARE(vista->scrReale->size(), vista->panContainer->size());

        // What the screen shows is the picture itself.
        const QImage schermo =
            vista->lblReale->grab(QRect(100, 200, 40, 30)).toImage().convertToFormat(QImage::Format_RGB32);
        // The region at (100, 200) matches the photo unscaled, with no scrolling yet.
        QCOMPARE(schermo, foto.copy(100, 200, 40, 30));

        QScrollBar *barra = verticale ? vista->scrReale->verticalScrollBar() : vista->scrReale->horizontalScrollBar();
        QCOMPARE(barra->value(), 0);
        QWidget *area = vista->scrReale->viewport();
        if (come == QLatin1String("giu")) {
            QTest::keyClick(vista->focusWidget(), Qt::Key_Down);
        } else if (come == QLatin1String("pagina")) {
            QTest::keyClick(vista->focusWidget(), Qt::Key_PageDown);
        } else if (come == QLatin1String("destra")) {
            QTest::keyClick(vista->focusWidget(), Qt::Key_Right);
        } else if (come == QLatin1String("rotella")) {
            const QPoint dove = area->rect().center();
            // One notch downward on the wheel is an angle delta of -120.
            QWheelEvent rotella(dove, area->mapToGlobal(dove), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                                Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(area, &rotella);
        } else {
            // The drag starts at the viewport's centre and moves 150 pixels to the left with the
            // left button held. The content follows the mouse, which raises the horizontal scroll
            // bar, and releasing the button must not count as a click.
            const QPoint da = vista->lblReale->mapFrom(area, area->rect().center());
            QTest::mousePress(vista->lblReale, Qt::LeftButton, {}, da);
            QMouseEvent muovi(QEvent::MouseMove, QPointF(da - QPoint(150, 0)),
                              vista->lblReale->mapToGlobal(QPointF(da - QPoint(150, 0))), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(vista->lblReale, &muovi);
            QTest::mouseRelease(vista->lblReale, Qt::LeftButton, {}, da - QPoint(150, 0));
        }
        // Every way of scrolling must move its own scroll bar, and none of them may have closed
        // the window.
        QVERIFY2(barra->value() > 0, qPrintable(come));
        QVERIFY(!chiusa);

        // Key 0 returns to the fitted view, and the button then switches between the two views
        // each time it is clicked.
        QTest::keyClick(vista, Qt::Key_0);
        QVERIFY(!vista->dimensioniReali() && vista->imgFoto->isVisible());
        clicca(vista->btnDimensioni);
        QVERIFY(vista->dimensioniReali());
        clicca(vista->btnDimensioni);
        QVERIFY(!vista->dimensioniReali());
        controllato = true;
        // The closing click aims at the centre of the fitted photo, because in the fitted view
        // only the panel and the photo close the window.
        QTest::mouseClick(vista->imgFoto, Qt::LeftButton, {}, vista->imgFoto->rettangoloDisegno().center());
    });
    mostraZoom(&proprietario, foto);
    QVERIFY(!modaleMancata());
    QVERIFY(controllato);
    QVERIFY(chiusa);
}

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
