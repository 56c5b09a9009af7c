// The one print path: print dialog answered or cancelled, the PDF offered
// when there is no printer, a printer that fails, and the preview window.

#include "printing/finestraanteprima.h"
#include "printing/stampareport.h"
#include "printing/vistapagine.h"
#include "report/report.h"

#include "support/disco_supporto.h"
#include "support/pdf_supporto.h"
#include "support/percorsi_supporto.h"
#include "support/stampa_supporto.h"
#include "support/supporto.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// A landscape page of bands: a title and as many lines as asked, 40 a page.
std::unique_ptr<Report> lista(int righe)
{
    // The bands and lines are all added before prepara runs at the end, so the page counts the
    // tests read come from the finished report.
    auto r = std::make_unique<Report>(QStringLiteral("lista"));
    // A4 in landscape; stampaNelFileScelto checks that the first PDF page is wider than tall, and
    // that check rests on this orientation.
    auto *p = r->aggiungiPagina(std::make_unique<PaginaReport>(QStringLiteral("Page"), QPageSize::A4,
                                                                QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)));
    p->aggiungiBanda(QStringLiteral("ReportTitle"), TipoBanda::TitoloReport, 30)
        ->aggiungi(std::make_unique<CasellaTesto>(QStringLiteral("txtTitolo"), QRectF(0, 0, 500, 30),
                                                  CasellaTesto::Aspetto{}, QStringLiteral("Elenco")));
    // The band grows by 17 for each line, the same step set in passoRiga below, so 100 lines make
    // a band 1700 tall that is split over several pages.
    auto *dati = p->aggiungiBanda(QStringLiteral("MasterData"), TipoBanda::DatiPrincipali, righe * 17.0);
    CasellaTesto::Aspetto a;
    a.passoRiga = 17.0;
    // The text box is exactly as tall as its band, so the last line still falls inside it at the
    // 17 step.
    auto *t = dati->aggiungi(std::make_unique<CasellaTesto>(QStringLiteral("txtRighe"), QRectF(0, 0, 900, righe * 17.0), a));
    // Lines are named riga0 to riga(righe-1); with 100 lines the last is riga99, which
    // stampaNelFileScelto looks for on the final page.
    for (int i = 0; i < righe; ++i)
        t->aggiungiRiga(QStringLiteral("riga%1").arg(i));
    r->prepara();
    return r;
}

// Hears every page a preview paints from before it is first shown.
class PagineDipinte : public QObject
{
public:
    // Installed on the whole application, so it also sees widgets made later, such as the
    // preview's page view, which is polished before it is first shown and painted.
    PagineDipinte() { qApp->installEventFilter(this); }
    // One entry for each paginaDipinta signal, in order, so a page painted twice is listed twice.
    QList<int> pagine;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Polish can reach a widget more than once; m_udite keeps a view from being connected
        // again, which would record each of its paintings twice.
        if (e->type() == QEvent::Polish)
            if (auto *v = qobject_cast<VistaPagine *>(o); v && !m_udite.contains(v)) {
                m_udite << v;
                connect(v, &VistaPagine::paginaDipinta, this, [this](int i) { pagine << i; });
            }
        // Returning false passes every event on to its target unchanged; the filter only listens.
        return false;
    }

private:
    // Used only to compare pointers; they are never dereferenced.
    QList<QObject *> m_udite;
};

} // namespace

// init gives each test a fresh temporary folder as the program folder, and cleanup calls
// chiudiModali after each test; annullata relies on that folder starting empty when it checks for
// stray files.
class TestStampaReport : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Assigning a new QTemporaryDir destroys the previous one, which removes its folder, so no
        // file carries over from one test to the next.
        m_cartella = std::make_unique<QTemporaryDir>();
        contestoDiProva().impostaCartellaProgramma(m_cartella->path());
    }
    void cleanup() { chiudiModali(); }

    void stampaNelFileScelto();
    void annullata();
    void senzaStampanteFilePredefinito_data();
    void senzaStampanteFilePredefinito();
    void stampanteCheFallisce();
    void pdfSuDiscoGuasto_data();
    void pdfSuDiscoGuasto();
    void anteprima();
    void anteprimaDipingeSoloLePagineViste();
    void navigazione_data();
    void navigazione();
    void stampaDallAnteprima();
    void tastiAnteprima_data();
    void tastiAnteprima();

private:
    std::unique_ptr<QTemporaryDir> m_cartella;
};

// Prints a multi-page list into a chosen file, then reads the PDF back to check the page count,
// where the last line ended up and the orientation.
void TestStampaReport::stampaNelFileScelto()
{
    auto report = lista(100);
    // With more than two pages, finding riga99 on the last page proves the text really ran onto
    // later pages.
    QVERIFY(report->numeroPagine() > 2);
    RispostaStampa risposta;
    const QString pdf = m_cartella->filePath(QStringLiteral("scelto.pdf"));
    // The print dialog will be answered with this file as the output.
    risposta.stampaIn(pdf);
    QCOMPARE(stampaReport(contestoDiProva(), nullptr, *report, QStringLiteral("Elenco di prova")),
             EsitoStampa::Stampata);
    // Each stampaReport call raises the dialog once, and the request records the document name it
    // was given.
    QCOMPARE(risposta.richieste().size(), 1);
    QCOMPARE(risposta.richieste().first().nomeDocumento, QStringLiteral("Elenco di prova"));

    const TestoPdf testo = leggiPdf(pdf);
    QCOMPARE(testo.pagine, report->numeroPagine());
    QCOMPARE(testo.trova(QStringLiteral("riga99")).size(), 1);
    // Page indices start at 0, so the last page is numeroPagine() - 1.
    QCOMPARE(testo.trova(QStringLiteral("riga99")).first().pagina, report->numeroPagine() - 1);
    const QImage pagina = rendiPagina(pdf, 0, 20);
    QVERIFY(pagina.width() > pagina.height());
}

void TestStampaReport::annullata()
{
    auto report = lista(3);
    RispostaStampa risposta; // nothing queued: the dialog is cancelled
    QCOMPARE(stampaReport(contestoDiProva(), nullptr, *report, QStringLiteral("Annullata")), EsitoStampa::Annullata);
    QCOMPARE(risposta.richieste().size(), 1);
    // The file the dialog offered must not have been written, and the folder check below also
    // rules out a file written under any other name.
    QVERIFY(!QFile::exists(risposta.richieste().first().fileProposto));
    QVERIFY(QDir(m_cartella->path()).entryList(QDir::Files).isEmpty());
}

void TestStampaReport::senzaStampanteFilePredefinito_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "Riepilogo pagine in archivio" << "Riepilogo pagine in archivio.pdf";
    QTest::newRow("separators and wildcards") << "Scheda a/b\\c: *? \"x\" <y>|" << "Scheda a_b_c_ __ _x_ _y__.pdf";
    // A blank name falls back to Stampa.pdf, and a name beginning with dots gets Stampa in front,
    // so it is neither a hidden name nor a parent reference.
    QTest::newRow("blank") << "  " << "Stampa.pdf";
    QTest::newRow("hidden or parent") << "..x" << "Stampa..x.pdf";
}

void TestStampaReport::senzaStampanteFilePredefinito()
{
    // The suggested file is only checked when there is no printer, so the test skips itself on a
    // machine that has one.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a default printer");
    QFETCH(QString, nome);
    QFETCH(QString, file);
    auto report = lista(3);
    RispostaStampa risposta;
    stampaReport(contestoDiProva(), nullptr, *report, nome);
    // The expected path is the program folder and the file name joined with nothing in between.
    QCOMPARE(risposta.richieste().first().fileProposto, contestoDiProva().cartella() + file);
}

void TestStampaReport::stampanteCheFallisce()
{
    auto report = lista(3);
    RispostaStampa risposta;
    // The folders along this path do not exist, so writing the PDF fails and the result has to be
    // Fallita, not Stampata.
    risposta.stampaIn(m_cartella->filePath(QStringLiteral("cartella/che/non/esiste.pdf")));
    QCOMPARE(stampaReport(contestoDiProva(), nullptr, *report, QStringLiteral("Fallita")), EsitoStampa::Fallita);
}

void TestStampaReport::pdfSuDiscoGuasto_data()
{
    QTest::addColumn<bool>("soloLettura");
    QTest::addColumn<QString>("ragione");
    QTest::newRow("full disk") << false << "spazio esaurito sul disco";
    QTest::newRow("read-only disk") << true << "il disco è di sola lettura";
}

// A PDF printed over an earlier one on a real disk that cannot take it: the
// print fails naming the file and the reason, the earlier PDF stays whole
// and nothing is left beside it.
void TestStampaReport::pdfSuDiscoGuasto()
{
    QFETCH(bool, soloLettura);
    QFETCH(QString, ragione);
    // Skipped where the small disk cannot be mounted, since only a real disk can give the
    // full-disk and read-only failures.
    const DiscoPiccolo disco(m_cartella->filePath(QStringLiteral("disco")), 128);
    if (!disco.montato())
        QSKIP("no permission to mount a small tmpfs here");
    const QString pdf = disco.cartella() + QStringLiteral("Scheda Prova 1.pdf");
    {
        RispostaStampa risposta;
        risposta.stampaIn(pdf);
        // The first print goes in while the disk still has room; its bytes and its single page are
        // what must survive the failed print.
        QCOMPARE(stampaReport(contestoDiProva(), nullptr, *lista(3), QStringLiteral("Prima")), EsitoStampa::Stampata);
    }
    const QByteArray prima = leggiFile(pdf);
    QCOMPARE(leggiPdf(pdf).pagine, 1);
    // Depending on the row, the disk is filled or made read-only; the folder listing taken
    // afterwards is what must come out unchanged.
    QVERIFY(soloLettura ? disco.soloLettura() : disco.riempi());
    const QStringList pieni = contenutoCartella(disco.cartella());

    RispostaStampa risposta;
    risposta.stampaIn(pdf);
    QString motivo;
    // The warning naming the reason must be logged; if it is missing, QTest fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(ragione)));
    QCOMPARE(stampaReport(contestoDiProva(), nullptr, *lista(400), QStringLiteral("Seconda"), &motivo),
             EsitoStampa::Fallita);
    // The reason reads path, colon, message, for example ".../Scheda Prova 1.pdf: spazio esaurito
    // sul disco".
    QCOMPARE(motivo, pdf + QStringLiteral(": ") + ragione);
    QCOMPARE(leggiFile(pdf), prima);
    QCOMPARE(contenutoCartella(disco.cartella()), pieni);
}

void TestStampaReport::anteprima()
{
    auto report = lista(100);
    bool vista = false;
    // The callback runs once the preview is open and modal; the vista flag, checked after
    // anteprimaReport returns, proves it actually ran.
    allaProssimaModale([&](QWidget *m) {
        auto *dialogo = qobject_cast<FinestraAnteprima *>(m);
        QVERIFY(dialogo);
        QVERIFY(dialogo->windowState() & Qt::WindowMaximized);
        QCOMPARE(dialogo->vista()->numeroPagine(), report->numeroPagine());
        QCOMPARE(dialogo->vista()->zoom(), 1.0);
        QCOMPARE(dialogo->findChild<QLabel *>(QStringLiteral("lblPagine"))->text().trimmed(),
                 QStringLiteral("/ %1").arg(report->numeroPagine()));
        // Two toggles of full screen must end maximized again, not in the normal window state.
        dialogo->actSchermoIntero->trigger();
        QVERIFY(dialogo->windowState() & Qt::WindowFullScreen);
        dialogo->actSchermoIntero->trigger();
        QVERIFY(dialogo->windowState() & Qt::WindowMaximized);

        // Fitted to the width, the pages keep fitting when the window
        // changes size.
        VistaPagine *pagine = dialogo->vista();
        dialogo->findChild<QAction *>(QStringLiteral("actAdattaLarghezza"))->trigger();
        // QRect::right() is left + width - 1, hence the extra - 1: a page with left 10 and right
        // 889 in a 900-wide viewport leaves gaps of 10 and 10.
        const auto margini = [pagine] {
            const QRect r = pagine->rettangoloPagina(0);
            return std::pair(r.left(), pagine->viewport()->width() - r.right() - 1);
        };
        // The page is centred to within one pixel of rounding, with only a small gap on either
        // side.
        QVERIFY(std::abs(margini().first - margini().second) <= 1);
        QVERIFY(margini().first <= 13);
        dialogo->setWindowState(Qt::WindowNoState);
        dialogo->resize(500, 400);
        // The resize reaches the view through events, so QTRY waits for the narrower viewport
        // before the margins are measured again.
        QTRY_COMPARE(pagine->viewport()->width() < 500, true);
        QVERIFY(margini().first <= 13);
        // A zoom by hand ends the fitting.
        const double adattato = pagine->zoom();
        dialogo->findChild<QAction *>(QStringLiteral("actIngrandisci"))->trigger();
        QVERIFY(pagine->zoom() > adattato);
        dialogo->resize(450, 400);
        QTRY_COMPARE(pagine->viewport()->width() < 450, true);
        // After another resize the zoom keeps the value set by hand instead of fitting the width
        // again.
        QVERIFY(pagine->zoom() > adattato);
        vista = true;
        dialogo->actChiudi->trigger();
    });
    QVERIFY(anteprimaReport(contestoDiProva(), nullptr, *report, QStringLiteral("Anteprima")));
    QVERIFY(vista);
    QVERIFY(!modaleMancata());
    QVERIFY(!QApplication::activeModalWidget());
}

// A long report opens with only the pages in view painted; the last page
// is painted when the user goes to it, shows the engine's picture of it,
// and Escape leaves the preview.
void TestStampaReport::anteprimaDipingeSoloLePagineViste()
{
    // 3000 lines make far more than 50 pages, so painting every page at once would show up plainly
    // in dipinte.
    auto report = lista(3000);
    const int n = report->numeroPagine();
    QVERIFY(n > 50);
    // Created before anteprimaReport so that its filter is already in place when the view is
    // polished.
    PagineDipinte udite;
    QList<int> &dipinte = udite.pagine;
    bool vista = false;
    allaProssimaModale([&](QWidget *m) {
        auto *dialogo = qobject_cast<FinestraAnteprima *>(m);
        QVERIFY(dialogo);
        VistaPagine *pagine = dialogo->vista();
        QVERIFY(QTest::qWaitForWindowExposed(dialogo));
        // The first paint comes from the event loop, so this waits until at least one page has
        // been painted.
        QTRY_VERIFY(!dipinte.isEmpty());
        QList<int> inVista;
        // A page counts as in view when its rectangle meets the viewport; every page painted so
        // far must be one of these, and the last page must not be.
        for (int i = 0; i < n; ++i)
            if (pagine->rettangoloPagina(i).intersects(pagine->viewport()->rect()))
                inVista << i;
        QVERIFY(!inVista.isEmpty());
        QCOMPARE(inVista.first(), 0);
        for (int i : dipinte)
            QVERIFY2(inVista.contains(i), qPrintable(QString::number(i)));
        QVERIFY(!dipinte.contains(n - 1));

        dialogo->findChild<QAction *>(QStringLiteral("actUltimaPagina"))->trigger();
        // repaint() paints at once, so the check right after it needs no waiting.
        pagine->viewport()->repaint();
        QVERIFY(dipinte.contains(n - 1));
        // Jumping to the end may at most double the pages painted, plus two; with 2 pages in view
        // that is 6 in all, far fewer than n, so the pages in between were skipped.
        QVERIFY(dipinte.size() <= 2 * inVista.size() + 2);
        QCOMPARE(pagine->paginaCorrente(), n - 1);
        QCOMPARE(dialogo->findChild<QLineEdit *>(QStringLiteral("txtPagina"))->text(), QString::number(n));

        // On screen, the engine's own picture of the last page.
        const QRect r = pagine->rettangoloPagina(n - 1);
        QImage attesa(r.size(), QImage::Format_RGB32);
        attesa.fill(Qt::white);
        {
            QPainter p(&attesa);
            // The engine draws at the size the page has on screen, so the two images can be
            // compared pixel for pixel.
            report->disegnaPagina(n - 1, p, QRectF(QPointF(0, 0), QSizeF(r.size())));
        }
        const QRect visibile = r.intersected(pagine->viewport()->rect());
        // More than half of the page is required to be visible, so the comparison covers a good
        // part of its content.
        QVERIFY(visibile.height() > r.height() / 2);
        const QImage schermo = pagine->viewport()->grab(visibile).toImage().convertToFormat(QImage::Format_RGB32);
        // Moving by -r.topLeft() turns viewport coordinates into page coordinates: a page at y
        // -100 whose visible part starts at y 0 is compared from row 100 of attesa.
        QCOMPARE(schermo, attesa.copy(visibile.translated(-r.topLeft())));

        vista = true;
        // Escape is sent to the page view, so closing works while the focus is in the view.
        QTest::keyClick(pagine, Qt::Key_Escape);
    });
    QVERIFY(anteprimaReport(contestoDiProva(), nullptr, *report, QStringLiteral("Lunga")));
    QVERIFY(vista);
    QVERIFY(!modaleMancata());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestStampaReport::navigazione_data()
{
    QTest::addColumn<int>("da");          // 0-based page the preview is on
    QTest::addColumn<QString>("comando"); // an action, or a page number typed
    QTest::addColumn<int>("a");           // -1: the last page
    QTest::newRow("next") << 0 << "actPaginaSuccessiva" << 1;
    QTest::newRow("previous") << 3 << "actPaginaPrecedente" << 2;
    QTest::newRow("first") << 3 << "actPrimaPagina" << 0;
    QTest::newRow("last") << 0 << "actUltimaPagina" << -1;
    QTest::newRow("next from the last") << -1 << "actPaginaSuccessiva" << -1;
    QTest::newRow("previous from the first") << 0 << "actPaginaPrecedente" << 0;
    QTest::newRow("number typed") << 0 << "5" << 4;
}

// The page buttons and the page number move the view and say where it is;
// the buttons that would go nowhere are off.
void TestStampaReport::navigazione()
{
    QFETCH(int, da);
    QFETCH(QString, comando);
    QFETCH(int, a);
    auto report = lista(400);
    const int n = report->numeroPagine();
    QVERIFY(n > 6);
    // Negative rows are resolved here, once n is known; with n = 12, the row "last" expects page
    // 11.
    da = da < 0 ? n - 1 : da;
    a = a < 0 ? n - 1 : a;
    bool vista = false;
    allaProssimaModale([&](QWidget *m) {
        auto *dialogo = qobject_cast<FinestraAnteprima *>(m);
        QVERIFY(dialogo);
        VistaPagine *pagine = dialogo->vista();
        pagine->vaiAPagina(da);
        auto *numero = dialogo->findChild<QLineEdit *>(QStringLiteral("txtPagina"));
        // A command that names no action is typed into the page field and confirmed with Return;
        // "5" leads to index 4.
        if (auto *azione = dialogo->findChild<QAction *>(comando)) {
            // Only a button that would move the view is enabled: previous from the first page (0
            // to 0) must be off.
            QCOMPARE(azione->isEnabled(), a != da);
            azione->trigger();
        } else {
            numero->clear();
            QTest::keyClicks(numero, comando);
            QTest::keyClick(numero, Qt::Key_Return);
        }
        QCOMPARE(pagine->paginaCorrente(), a);
        QCOMPARE(numero->text(), QString::number(a + 1));
        // The view has to scroll the target page into sight, not just change the page number.
        QVERIFY(pagine->rettangoloPagina(a).intersects(pagine->viewport()->rect()));
        QCOMPARE(dialogo->findChild<QAction *>(QStringLiteral("actPrimaPagina"))->isEnabled(), a > 0);
        QCOMPARE(dialogo->findChild<QAction *>(QStringLiteral("actUltimaPagina"))->isEnabled(), a < n - 1);
        vista = true;
        // Closing with reject still lets anteprimaReport return true, as checked below.
        dialogo->reject();
    });
    QVERIFY(anteprimaReport(contestoDiProva(), nullptr, *report, QStringLiteral("Pagine")));
    QVERIFY(vista);
    QVERIFY(!modaleMancata());
}

// Printing from the preview takes the print path above: the PDF is
// written whole and the preview closes.
void TestStampaReport::stampaDallAnteprima()
{
    auto report = lista(100);
    RispostaStampa risposta;
    const QString pdf = m_cartella->filePath(QStringLiteral("dall'anteprima.pdf"));
    risposta.stampaIn(pdf);
    allaProssimaModale([&](QWidget *m) {
        auto *dialogo = qobject_cast<FinestraAnteprima *>(m);
        QVERIFY(dialogo);
        // Printing from the preview raises the print dialog once; the checks below expect the
        // preview closed and the PDF complete.
        dialogo->actStampa->trigger();
    });
    QVERIFY(anteprimaReport(contestoDiProva(), nullptr, *report, QStringLiteral("Anteprima")));
    QVERIFY(!modaleMancata());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(risposta.richieste().size(), 1);
    QCOMPARE(leggiPdf(pdf).pagine, report->numeroPagine());
}

// The preview's usual keys, which its tooltips name: Ctrl+P prints, + and -
// zoom in and out, wherever the focus is but in a field of its bar.
void TestStampaReport::tastiAnteprima_data()
{
    QTest::addColumn<QKeySequence>("tasti");
    QTest::addColumn<QString>("azione");
    QTest::addColumn<int>("verso"); // zoom afterwards: +1 larger, -1 smaller, 0 printed and closed
    QTest::newRow("Ctrl+P") << QKeySequence(Qt::CTRL | Qt::Key_P) << "actStampa" << 0;
    QTest::newRow("+") << QKeySequence(Qt::Key_Plus) << "actIngrandisci" << 1;
    QTest::newRow("-") << QKeySequence(Qt::Key_Minus) << "actRiduci" << -1;
}

void TestStampaReport::tastiAnteprima()
{
    QFETCH(QKeySequence, tasti);
    QFETCH(QString, azione);
    QFETCH(int, verso);
    auto report = lista(100);
    RispostaStampa risposta;
    risposta.stampaIn(m_cartella->filePath(QStringLiteral("da tastiera.pdf")));
    // Read inside the callback and checked only after anteprimaReport returns, because Ctrl+P
    // closes the dialog.
    double prima = 0, dopo = 0;
    QString suggerimento;
    allaProssimaModale([&](QWidget *m) {
        auto *dialogo = qobject_cast<FinestraAnteprima *>(m);
        QVERIFY(dialogo);
        suggerimento = dialogo->findChild<QAction *>(azione)->toolTip();
        prima = dialogo->vista()->zoom();
        // The keys go to the page view, so the shortcuts have to work from there and not only from
        // the dialog.
        QTest::keySequence(dialogo->vista(), tasti);
        // Only the zoom rows are still open here; the Ctrl+P row has already printed and closed.
        if (dialogo->isVisible()) {
            dopo = dialogo->vista()->zoom();
            // In the page number field the same keys are typed, not obeyed.
            auto *numero = dialogo->findChild<QLineEdit *>(QStringLiteral("txtPagina"));
            numero->setFocus();
            QTest::keySequence(numero, tasti);
            QCOMPARE(dialogo->vista()->zoom(), dopo);
            dialogo->actChiudi->trigger();
        }
    });
    QVERIFY(anteprimaReport(contestoDiProva(), nullptr, *report, QStringLiteral("Anteprima")));
    QVERIFY(!modaleMancata());
    // The tooltip ends with the shortcut in the platform's own spelling, for example "(Ctrl+P)".
    QVERIFY2(suggerimento.endsWith(QStringLiteral("(%1)").arg(tasti.toString(QKeySequence::NativeText))),
             qPrintable(suggerimento));
    // Only the Ctrl+P row may lead to a print request; the zoom keys must print nothing.
    QCOMPARE(risposta.richieste().size(), verso == 0 ? 1 : 0);
    if (verso > 0)
        QVERIFY(dopo > prima);
    else if (verso < 0)
        QVERIFY(dopo < prima);
}

// QTEST_MAIN sets up the application and runs every private slot, each one wrapped in init and
// cleanup.
QTEST_MAIN(TestStampaReport)
#include "tst_stampareport.moc"
