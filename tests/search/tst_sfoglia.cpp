/*
 * Tests the window of pages over one archive of kSchede numbered records, written once for the
 * whole run. finestra sets the shared document's position, or clears it as for a new record, then
 * opens the window on that document and waits until it is exposed. The tests press keys, click or
 * turn the wheel on lstPagine and read the current position, which corrente counts from 1.
 * dallEditore goes through the editor instead: its Ctrl+Shift+G action opens the window as a
 * modal, and allaProssimaModale works that window.
 */
#include "document/documentoarchivio.h"
#include "editor/frmdocumenti.h"
#include "search/frmsfoglia.h"
#include "storage/fotopagina.h"
#include "thumbnails/modellosfoglia.h"

#include "support/documenti_supporto.h"
#include "support/ricerca_supporto.h"
#include "support/supporto.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

// Lets Qt::Key be a column of test data and be read with QFETCH.
Q_DECLARE_METATYPE(Qt::Key)

namespace {

// Enough records that the grid is taller than its viewport, which the wheel and Page Down checks
// need.
constexpr int kSchede = 300;

} // namespace

// The window of pages: where it opens, how the keys move, what it hands
// back and how it closes; and its command in the editor.
class TestSfoglia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void apreAllaSchedaSulloSchermo_data();
    void apreAllaSchedaSulloSchermo();
    void tasti_data();
    void tasti();
    void paginaERotella();
    void scelta_data();
    void scelta();
    void treDimensioni();
    void dallEditore();

private:
    std::unique_ptr<TfrmSfoglia> finestra(int posizione);
    int colonne(const TfrmSfoglia &f) const;
    // The model's rows count from 0 and positions from 1.
    int corrente(const TfrmSfoglia &f) const { return f.lstPagine->currentIndex().row() + 1; }

    // Made in initTestCase and shared by every test, so each test sets its own position through
    // finestra.
    std::unique_ptr<EditoreDiProva> m_programma;
    std::unique_ptr<DocumentoArchivio> m_documento;
};

void TestSfoglia::initTestCase()
{
    m_programma = std::make_unique<EditoreDiProva>();
    QVERIFY(scriviArchivio(m_programma->archivio(), schedeNumerate(kSchede)));
    m_documento = std::make_unique<DocumentoArchivio>(m_programma->cartella());
    m_documento->apri(m_programma->archivio(), QStringLiteral("Prova"));
}

void TestSfoglia::cleanupTestCase()
{
    // Released in the reverse order of creation, since the document was opened in the program's
    // folder.
    m_documento.reset();
    m_programma.reset();
}

std::unique_ptr<TfrmSfoglia> TestSfoglia::finestra(int posizione)
{
    // A position of 0 clears the document, as for a new record; the window then opens on the first
    // record.
    if (posizione > 0)
        m_documento->mostraPosizione(posizione);
    else
        m_documento->pulisci();
    auto f = std::make_unique<TfrmSfoglia>(contestoDiProva());
    f->impostaDocumento(*m_documento);
    f->show();
    // Only warns, so the test still runs and its own checks decide.
    if (!QTest::qWaitForWindowExposed(f.get()))
        qWarning("the window of pages was not shown");
    return f;
}

int TestSfoglia::colonne(const TfrmSfoglia &f) const
{
    // Whole cells that fit across the viewport, e.g. 800 px wide / 150 px cells = 5 columns.
    return f.lstPagine->viewport()->width() / f.lstPagine->gridSize().width();
}

void TestSfoglia::apreAllaSchedaSulloSchermo_data()
{
    QTest::addColumn<int>("sulloSchermo");
    QTest::addColumn<int>("attesa");
    QTest::newRow("new record: the first") << 0 << 1;
    QTest::newRow("first") << 1 << 1;
    QTest::newRow("middle") << 157 << 157;
    QTest::newRow("last") << kSchede << kSchede;
}

void TestSfoglia::apreAllaSchedaSulloSchermo()
{
    QFETCH(int, sulloSchermo);
    QFETCH(int, attesa);
    auto f = finestra(sulloSchermo);
    QCOMPARE(corrente(*f), attesa);
    QVERIFY(f->lstPagine->hasFocus());
    const QRect r = f->lstPagine->visualRect(f->lstPagine->currentIndex());
    // The current cell is wholly on screen, not just touching it.
    QVERIFY(f->lstPagine->viewport()->rect().contains(r));
}

void TestSfoglia::tasti_data()
{
    QTest::addColumn<int>("inizio");
    QTest::addColumn<Qt::Key>("tasto");
    // The position reached: a number, or moved by "c" (the columns).
    QTest::addColumn<QString>("attesa");
    QTest::newRow("right") << 20 << Qt::Key_Right << "21";
    QTest::newRow("left") << 20 << Qt::Key_Left << "19";
    QTest::newRow("down a row") << 20 << Qt::Key_Down << "+c";
    QTest::newRow("up a row") << 20 << Qt::Key_Up << "-c";
    QTest::newRow("home") << 157 << Qt::Key_Home << "1";
    QTest::newRow("end") << 157 << Qt::Key_End << QString::number(kSchede);
    QTest::newRow("left at the first stays") << 1 << Qt::Key_Left << "1";
    QTest::newRow("right at the last stays") << kSchede << Qt::Key_Right << QString::number(kSchede);
}

void TestSfoglia::tasti()
{
    QFETCH(int, inizio);
    QFETCH(Qt::Key, tasto);
    QFETCH(QString, attesa);
    auto f = finestra(inizio);
    const int c = colonne(*f);
    // With one column, Down would be the same as Right and the check would prove nothing.
    QVERIFY(c > 1);
    QTest::keyClick(f->lstPagine, tasto);
    // E.g. from 20 with 5 columns, Down reaches 25 and Up reaches 15.
    const int atteso = attesa == QLatin1String("+c") ? inizio + c
        : attesa == QLatin1String("-c")              ? inizio - c
                                                     : attesa.toInt();
    QCOMPARE(corrente(*f), atteso);
    // Wherever it moved, it is in sight.
    QVERIFY(f->lstPagine->viewport()->rect().intersects(f->lstPagine->visualRect(f->lstPagine->currentIndex())));
}

void TestSfoglia::paginaERotella()
{
    auto f = finestra(1);
    const int c = colonne(*f);
    // Whole rows only, by integer division.
    const int righeVisibili = f->lstPagine->viewport()->height() / f->lstPagine->gridSize().height();
    QVERIFY(righeVisibili >= 2);
    QTest::keyClick(f->lstPagine, Qt::Key_PageDown);
    const int giu = corrente(*f);
    // A screen down, in the same column.
    QCOMPARE((giu - 1) % c, 0);
    // E.g. 5 columns and 4 rows on screen: the page down must reach at least 1 + 5 * 3 = 16.
    QVERIFY2(giu >= 1 + c * (righeVisibili - 1), qPrintable(QString::number(giu)));
    QTest::keyClick(f->lstPagine, Qt::Key_PageUp);
    QCOMPARE(corrente(*f), 1);
    // The wheel scrolls.
    QScrollBar *barra = f->lstPagine->verticalScrollBar();
    const int prima = barra->value();
    const QPoint centro = f->lstPagine->viewport()->rect().center();
    // An angle delta of -120 is one notch toward the user, which scrolls down and raises the bar's
    // value.
    QWheelEvent rotella(centro, f->lstPagine->viewport()->mapToGlobal(centro), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f->lstPagine->viewport(), &rotella);
    QVERIFY(barra->value() > prima);
}

void TestSfoglia::scelta_data()
{
    QTest::addColumn<QString>("come");
    QTest::addColumn<int>("attesa");
    // Every case starts at 57 and first moves Right to 58; the double click picks row 60, position
    // 61.
    QTest::newRow("Enter") << "invio" << 58;
    QTest::newRow("keypad Enter") << "tastierino" << 58;
    QTest::newRow("double click") << "doppio clic" << 61;
    QTest::newRow("Mostra") << "mostra" << 58;
    QTest::newRow("Escape") << "escape" << 0;
    QTest::newRow("Chiudi") << "chiudi" << 0;
}

void TestSfoglia::scelta()
{
    QFETCH(QString, come);
    QFETCH(int, attesa);
    auto f = finestra(57);
    QSignalSpy scelte(f.get(), &TfrmSfoglia::schedaScelta);
    QTest::keyClick(f->lstPagine, Qt::Key_Right);
    if (come == QLatin1String("invio")) {
        QTest::keyClick(f->lstPagine, Qt::Key_Return);
    } else if (come == QLatin1String("tastierino")) {
        QTest::keyClick(f->lstPagine, Qt::Key_Enter, Qt::KeypadModifier);
    } else if (come == QLatin1String("doppio clic")) {
        const QRect r = f->lstPagine->visualRect(f->modello()->index(60));
        // Row 60 must be on screen, or the click would land elsewhere.
        QVERIFY(f->lstPagine->viewport()->rect().contains(r.center()));
        QTest::mouseClick(f->lstPagine->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(f->lstPagine->viewport(), Qt::LeftButton, {}, r.center());
    } else if (come == QLatin1String("mostra")) {
        f->btnMostra->click();
    } else if (come == QLatin1String("escape")) {
        QTest::keyClick(f->lstPagine, Qt::Key_Escape);
    } else {
        f->btnChiudi->click();
    }
    QVERIFY(!f->isVisible());
    QCOMPARE(f->posizioneScelta(), attesa);
    // The signal is sent once, and only when a record is chosen.
    QCOMPARE(scelte.size(), attesa ? 1 : 0);
    if (attesa)
        QCOMPARE(scelte.at(0).at(0).toInt(), attesa);
}

void TestSfoglia::treDimensioni()
{
    auto f = finestra(200);
    QCOMPARE(f->cmbDimensione->count(), 3);
    QSize prima;
    for (int k = 0; k < 3; ++k) {
        f->cmbDimensione->setCurrentIndex(k);
        const QSize griglia = f->lstPagine->gridSize();
        // Each size's cell is at least as wide as the side given for it, and larger than the one
        // before in both directions.
        QVERIFY(griglia.width() >= TfrmSfoglia::lato(TfrmSfoglia::Dimensione(k)));
        if (prima.isValid())
            QVERIFY(griglia.width() > prima.width() && griglia.height() > prima.height());
        prima = griglia;
        // The record it was on stays current and in sight.
        QCOMPARE(corrente(*f), 200);
        QVERIFY(f->lstPagine->viewport()->rect().intersects(f->lstPagine->visualRect(f->lstPagine->currentIndex())));
    }
}

void TestSfoglia::dallEditore()
{
    TfrmDocumenti *editor = m_programma->riapri();
    // The archive is written again after the editor is reopened.
    QVERIFY(scriviArchivio(m_programma->archivio(), schedeNumerate(kSchede)));
    editor->documento().mostraPosizione(40);
    auto *azione = editor->findChild<QAction *>(QStringLiteral("actSfoglia"));
    QVERIFY(azione);
    QCOMPARE(azione->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+G")));
    // No other command of the editor answers the same key.
    for (const QAction *altra : editor->findChildren<QAction *>()) {
        if (altra != azione)
            QVERIFY2(!altra->shortcuts().contains(azione->shortcut()), qPrintable(altra->objectName()));
    }
    for (const QShortcut *altra : editor->findChildren<QShortcut *>())
        QVERIFY(altra->key() != azione->shortcut());
    // Runs when the modal window opens: it must start on position 40 (row 39), then End and Return
    // choose the last record.
    allaProssimaModale([](QWidget *w) {
        auto *f = qobject_cast<TfrmSfoglia *>(w);
        QVERIFY(f);
        QCOMPARE(f->objectName(), QStringLiteral("frmSfoglia"));
        QCOMPARE(f->lstPagine->currentIndex().row(), 39);
        QTest::keyClick(f->lstPagine, Qt::Key_End);
        QTest::keyClick(f->lstPagine, Qt::Key_Return);
    });
    QTest::keyClick(editor, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    // False only if the handler above did run.
    QVERIFY(!modaleMancata());
    QCOMPARE(posizioneMostrata(editor), QString::number(kSchede));
    // The editor now shows the last record, e.g. title "Pagina 300" with 300 records.
    QCOMPARE(campoEditore("txtTitolo")->text(), QStringLiteral("Pagina %1").arg(kSchede));
}

QTEST_MAIN(TestSfoglia)
#include "tst_sfoglia.moc"
