// "Stampa" of the search and the to-complete windows: the window's current
// list printed with its title and the time of each print, a cancelled
// dialog, a printer that fails; the window stays open every time.

#include "app/formati.h"
#include "printing/finestraanteprima.h"
#include "printing/vistapagine.h"
#include "report/report.h"
#include "editor/frmdocumenti.h"
#include "search/frmriepdacompletare.h"
#include "search/frmtrovapagine.h"
#include "startup/finestre.h"

#include "support/avanzamento_supporto.h"
#include "support/disco_supporto.h"
#include "support/documenti_supporto.h"
#include "support/pdf_supporto.h"
#include "support/percorsi_supporto.h"
#include "support/ricerca_supporto.h"
#include "support/stampa_supporto.h"
#include "support/supporto.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Records with i % 3 == 0 get this three-byte value in their last field, and all others get
// "\x02No". That gives 50 of the 150 records (0, 3, …, 147), which is the 50 rows the to-complete
// window must list.
const QByteArray kSi("\x02S\xEC", 3);

// 150 records, every third one still to complete: the search lists them
// all over several pages, the to-complete window 50 of them.
QVector<TSchedaPagina> archivioDiProva()
{
    // i is padded to three digits, so titles have a fixed width: i = 7 gives "Pagina007 [x]". The
    // "[x]" suffix is what the tests count to know how many rows were printed.
    QVector<TSchedaPagina> schede;
    // Odd i gets "Rossi" and even i gets "Verdi", 75 of each; dueStampe relies on the 75 when it
    // searches by "Verdi".
    for (int i = 0; i < 150; ++i)
        schede.append(schedaDiProva(QStringLiteral("Pagina%1 [x]").arg(i, 3, 10, QLatin1Char('0')),
                                    i % 2 ? QStringLiteral("Rossi") : QStringLiteral("Verdi"),
                                    QStringLiteral("C-%1").arg(i), QString::number(i + 1),
                                    i % 3 == 0 ? kSi : QByteArray("\x02No", 3)));
    return schede;
}

// The words that pass the filter, read left to right.
template <class Filtro>
QString daSinistra(const TestoPdf &testo, Filtro filtro)
{
    // Only the words that pass the filter are kept, then sorted by their left edge, so the result
    // follows their place on the page rather than the order the PDF text comes in.
    QList<ParolaPdf> riga;
    for (const ParolaPdf &p : testo.parole)
        if (filtro(p))
            riga.append(p);
    std::sort(riga.begin(), riga.end(),
              [](const ParolaPdf &a, const ParolaPdf &b) { return a.box.left() < b.box.left(); });
    QStringList parole;
    for (const ParolaPdf &p : riga)
        parole.append(p.testo);
    return parole.join(QLatin1Char(' '));
}

// The first word of every line of a printed list, page after page; the
// bottom margin (the paper's last 10 mm) is not the list's.
QStringList primeParole(const TestoPdf &testo)
{
    // The top < 200 bound keeps the footer out: it reads "Prova Pagina n di m" and its "Pagina"
    // would otherwise pass the startsWith test. The title's lowercase "pagine" never matches.
    QStringList parole;
    for (const ParolaPdf &p : testo.parole)
        if (p.testo.startsWith(QLatin1String("Pagina")) && p.box.top() < 200)
            parole.append(p.testo);
    return parole;
}

// What each page's bottom margin reads, left to right.
QStringList piedi(const TestoPdf &testo)
{
    QStringList righe;
    // Each page yields one string made of the words lying wholly in the band from 200 to 210, e.g.
    // "Prova Pagina 2 di 3". A page with nothing there yields an empty string.
    for (int pagina = 0; pagina < testo.pagine; ++pagina)
        righe.append(daSinistra(testo, [&](const ParolaPdf &p) {
            return p.pagina == pagina && p.box.top() >= 200 && p.box.bottom() <= 210;
        }));
    return righe;
}

// This is the same key for the window's list entries: the text before the first space, so
// "Pagina007 [x] …" gives "Pagina007". That makes it comparable with the PDF overload.
QStringList primeParole(const QStringList &righe)
{
    QStringList parole;
    for (const QString &r : righe)
        parole.append(r.section(QLatin1Char(' '), 0, 0));
    return parole;
}

// The closing bar's words, read along its line (poppler reads the list's
// columns first).
QString chiusura(const TestoPdf &testo)
{
    const auto eseguita = testo.trova(QStringLiteral("eseguita"));
    // If "eseguita" is missing or appears more than once, the result is empty, so the caller's
    // comparison fails instead of reading some other line.
    if (eseguita.size() != 1)
        return QString();
    // The words counted as "on the same line" are those on the same page whose vertical centre is
    // within 1 unit of the centre of "eseguita".
    return daSinistra(testo, [&](const ParolaPdf &p) {
        return p.pagina == eseguita.first().pagina && qAbs(p.box.center().y() - eseguita.first().box.center().y()) < 1;
    });
}

} // namespace

// Each test opens one summary window through apri and clicks its buttons. RispostaStampa,
// RegistroMessaggi and the other support objects are created before the click, so that they answer
// the print dialog and record messages.
class TestStampaRiepilogo : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before every test function. Each test therefore gets a fresh program folder
    // holding a new "Prova.kpx" with the 150 records, and the editor is pointed at it.
    void init();
    void cleanup();

    void stampa_data();
    void stampa();
    void dueStampe();
    void anteprima_data();
    void anteprima();
    void stampaAnnullata_data();
    void stampaAnnullata();
    void numeriDiPagina_data();
    void numeriDiPagina();
    void annullataOFallita_data();
    void annullataOFallita();
    void discoPieno();

private:
    FinestraRiepilogo *apri(bool trova);

    std::unique_ptr<ProgrammaDiProva> m_programma;
    std::unique_ptr<FinestraRiepilogo> m_finestra;
};

void TestStampaRiepilogo::init()
{
    m_programma = std::make_unique<ProgrammaDiProva>();
    const QString archivio = m_programma->percorso(QStringLiteral("Prova.kpx"));
    QVERIFY(scriviArchivio(archivio, archivioDiProva()));
    impostaArchivioEditore(frmDocumenti(), m_programma->cartella(), QStringLiteral("Prova"));
}

// The window goes first, then any modal left open, then the missed-modal flag is cleared so the
// next test's modaleMancata check starts clean; the program folder goes last.
void TestStampaRiepilogo::cleanup()
{
    m_finestra.reset();
    chiudiModali();
    azzeraModaleMancata();
    m_programma.reset();
}

// The search window after a search without criteria, or the to-complete
// window as it opens.
FinestraRiepilogo *TestStampaRiepilogo::apri(bool trova)
{
    // A click on "Cerca" with no criteria filled in lists every record, so the search window shows
    // all 150.
    if (trova) {
        auto *f = new TfrmTrovaPagine(contestoDiProva(), frmDocumenti());
        // m_finestra owns the window, so the returned pointer stays valid until cleanup or the
        // next apri replaces it.
        m_finestra.reset(f);
        suArchivioEditore(f);
        f->show();
        QTest::mouseClick(f->btnCerca, Qt::LeftButton);
    } else {
        m_finestra = std::make_unique<TfrmRiepDaCompletare>(contestoDiProva(), frmDocumenti());
        suArchivioEditore(m_finestra.get());
        m_finestra->show();
    }
    QApplication::setActiveWindow(m_finestra.get());
    return m_finestra.get();
}

void TestStampaRiepilogo::stampa_data()
{
    QTest::addColumn<bool>("trova");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<int>("righe");
    QTest::newRow("search") << true << "Riepilogo pagine in archivio" << 150;
    QTest::newRow("to complete") << false << "Riepilogo pagine da completare" << 50;
}

void TestStampaRiepilogo::stampa()
{
    QFETCH(bool, trova);
    QFETCH(QString, titolo);
    QFETCH(int, righe);
    FinestraRiepilogo *f = apri(trova);
    const QStringList voci = vociLista(f->lstRecords);
    QCOMPARE(voci.size(), righe);

    // The print dialog is answered by writing to lista.pdf.
    RispostaStampa risposta;
    RegistroMessaggi messaggi;
    const QString pdf = m_programma->percorso(QStringLiteral("lista.pdf"));
    risposta.stampaIn(pdf);
    // The printed time falls between prima and dopo. Accepting either one covers a click that
    // crosses a second boundary.
    const QTime prima = QTime::currentTime();
    QTest::mouseClick(f->btnStampa, Qt::LeftButton);
    const QTime dopo = QTime::currentTime();
    QVERIFY(messaggi.messaggi().isEmpty());
    QVERIFY(f->isVisible());
    QCOMPARE(risposta.richieste().size(), 1);
    // The print job is named after the window's title plus the archive name, here "Prova".
    QCOMPARE(risposta.richieste().first().nomeDocumento, titolo + QStringLiteral(" Prova"));

    const TestoPdf testo = leggiPdf(pdf);
    // The title's word count is its spaces plus one: "Riepilogo pagine in archivio" has 3 spaces,
    // so the first 4 words of page 0 must read it.
    QCOMPARE(testo.paroleDiPagina(0).mid(0, titolo.count(QLatin1Char(' ')) + 1).join(QLatin1Char(' ')), titolo);
    QCOMPARE(primeParole(testo), primeParole(voci));
    // One "[x]" per row means every record was printed exactly once.
    QVERIFY(testo.trova(QStringLiteral("[x]")).size() == righe);
    const QString data = QStringLiteral("Stampa eseguita in data ") + dataBreve(QDate::currentDate())
                         + QStringLiteral(" alle ore ");
    const QString vista = chiusura(testo);
    QVERIFY2(vista == data + oraLunga(prima) || vista == data + oraLunga(dopo), qPrintable(vista));
}

// "Anteprima" shows the very list "Stampa" prints, in the print preview,
// and leaves the window open.
void TestStampaRiepilogo::anteprima_data()
{
    // This reuses stampa's columns and rows.
    stampa_data();
}

void TestStampaRiepilogo::anteprima()
{
    QFETCH(bool, trova);
    QFETCH(QString, titolo);
    QFETCH(int, righe);
    FinestraRiepilogo *f = apri(trova);
    QVERIFY(f->btnAnteprima->isVisible());
    RegistroMessaggi messaggi;
    bool vista = false;
    // The handler runs when the next modal opens. It closes the preview through actChiudi so that
    // the click returns, and it sets vista to prove it ran.
    allaProssimaModale([&](QWidget *m) {
        auto *anteprima = qobject_cast<FinestraAnteprima *>(m);
        QVERIFY(anteprima);
        QCOMPARE(anteprima->parentWidget(), static_cast<QWidget *>(f));
        QCOMPARE(anteprima->vista()->numeroPagine(), f->frxReport().numeroPagine());
        // At this page size, the 150 search rows fill 3 pages and the 50 to-complete rows fit on
        // 1.
        QCOMPARE(anteprima->vista()->numeroPagine(), trova ? 3 : 1);
        vista = true;
        anteprima->actChiudi->trigger();
    });
    QTest::mouseClick(f->btnAnteprima, Qt::LeftButton);
    QVERIFY(vista);
    QVERIFY(!modaleMancata());
    QVERIFY(messaggi.messaggi().isEmpty());
    QVERIFY(f->isVisible());
    // What was shown is what a print then writes.
    RispostaStampa risposta;
    const QString pdf = m_programma->percorso(QStringLiteral("lista.pdf"));
    risposta.stampaIn(pdf);
    QTest::mouseClick(f->btnStampa, Qt::LeftButton);
    const TestoPdf testo = leggiPdf(pdf);
    QCOMPARE(testo.pagine, trova ? 3 : 1);
    QCOMPARE(testo.paroleDiPagina(0).mid(0, titolo.count(QLatin1Char(' ')) + 1).join(QLatin1Char(' ')), titolo);
    QCOMPARE(testo.trova(QStringLiteral("[x]")).size(), righe);
}

void TestStampaRiepilogo::stampaAnnullata_data()
{
    QTest::addColumn<bool>("precedente");
    QTest::addColumn<bool>("escape"); // the key instead of the button
    QTest::newRow("over an earlier print") << true << false;
    QTest::newRow("no earlier print") << false << false;
    QTest::newRow("Escape, over an earlier print") << true << true;
}

// A long print shows the toolkit's progress window with "Annulla"; choosing
// it leaves the earlier PDF byte for byte, or none, and nothing beside it,
// without a message, and the window open.
void TestStampaRiepilogo::stampaAnnullata()
{
    QFETCH(bool, precedente);
    QFETCH(bool, escape);
    // The search window is used because its 3-page list is long enough for the progress window to
    // appear.
    FinestraRiepilogo *f = apri(true);
    const QString pdf = m_programma->percorso(QStringLiteral("lista.pdf"));
    const QByteArray vecchio = "%PDF-1.4 stampa precedente";
    if (precedente)
        QVERIFY(scriviFile(pdf, vecchio));
    // Hidden entries are listed too, so a leftover temporary file beside the PDF would make the
    // comparison at the end fail.
    const auto contenuto = [this] {
        return QDir(m_programma->cartella()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList prima = contenuto();

    RispostaStampa risposta;
    RegistroMessaggi messaggi;
    risposta.stampaIn(pdf);
    // This is created before the click, so it is already waiting when the progress window first
    // shows.
    AnnullaAvanzamento annulla(escape ? AnnullaAvanzamento::Come::Escape : AnnullaAvanzamento::Come::Pulsante);
    QTest::mouseClick(f->btnStampa, Qt::LeftButton);

    QCOMPARE(annulla.comparse(), 1);
    QVERIFY(annulla.modale());
    QCOMPARE(annulla.pulsante(), QStringLiteral("Annulla"));
    QCOMPARE(annulla.titolo(), QStringLiteral(" Stampa in corso"));
    QVERIFY2(annulla.testo().startsWith(QStringLiteral("Stampa: pagina 1 di 3")), qPrintable(annulla.testo()));
    QVERIFY(messaggi.messaggi().isEmpty());
    if (precedente)
        QCOMPARE(leggiFile(pdf), vecchio);
    else
        QVERIFY(!QFileInfo::exists(pdf));
    QCOMPARE(contenuto(), prima);
    QVERIFY(f->isVisible());
    // No override cursor should be left set once the print stops.
    QVERIFY(!QApplication::overrideCursor());
}

void TestStampaRiepilogo::numeriDiPagina_data()
{
    QTest::addColumn<bool>("trova");
    QTest::addColumn<int>("pagine");
    QTest::newRow("search, several pages") << true << 3;
    QTest::newRow("to complete, one page") << false << 1;
}

// Every page of a printed list says in its bottom margin which archive it
// comes from and where it stands, so loose pages go back in order; the
// list's own lines keep their places.
void TestStampaRiepilogo::numeriDiPagina()
{
    QFETCH(bool, trova);
    QFETCH(int, pagine);
    FinestraRiepilogo *f = apri(trova);
    RispostaStampa risposta;
    const QString pdf = m_programma->percorso(QStringLiteral("lista.pdf"));
    risposta.stampaIn(pdf);
    QTest::mouseClick(f->btnStampa, Qt::LeftButton);

    const TestoPdf testo = leggiPdf(pdf);
    QCOMPARE(testo.pagine, pagine);
    // For 3 pages the expected footers are "Prova Pagina 1 di 3", "Prova Pagina 2 di 3" and "Prova
    // Pagina 3 di 3".
    QStringList attesi;
    for (int n = 1; n <= pagine; ++n)
        attesi.append(QStringLiteral("Prova Pagina %1 di %2").arg(n).arg(pagine));
    QCOMPARE(piedi(testo), attesi);
    QVERIFY(piedi(testo).first().endsWith(QStringLiteral("Pagina 1 di %1").arg(pagine)));
    QVERIFY(piedi(testo).last().endsWith(QStringLiteral("Pagina %1 di %1").arg(pagine)));
    // The footer takes none of the list's lines: the first words still match the window's entries
    // one for one.
    QCOMPARE(primeParole(testo), primeParole(vociLista(f->lstRecords)));
}

// The second print has the list and the time of its own moment.
void TestStampaRiepilogo::dueStampe()
{
    // apri(true) builds a TfrmTrovaPagine, so the cast holds; it is needed for btnCerca.
    auto *f = static_cast<TfrmTrovaPagine *>(apri(true));
    RispostaStampa risposta;
    const QString prima = m_programma->percorso(QStringLiteral("prima.pdf"));
    const QString seconda = m_programma->percorso(QStringLiteral("seconda.pdf"));
    // Two outputs are queued, one for each print, used in the order of the clicks.
    risposta.stampaIn(prima);
    risposta.stampaIn(seconda);
    QTest::mouseClick(f->btnStampa, Qt::LeftButton);
    const QString primaChiusura = chiusura(leggiPdf(prima));

    // Waiting more than a second guarantees that the second print's time differs, even if the time
    // is only shown to the second.
    QTest::qWait(1100);
    // The author filter keeps the 75 even-numbered records.
    f->findChild<QLineEdit *>(QStringLiteral("txtAutore"))->setText(QStringLiteral("Verdi"));
    QTest::mouseClick(f->btnCerca, Qt::LeftButton);
    const QStringList voci = vociLista(f->lstRecords);
    QCOMPARE(voci.size(), 75);
    QTest::mouseClick(f->btnStampa, Qt::LeftButton);

    const TestoPdf testo = leggiPdf(seconda);
    QCOMPARE(primeParole(testo), primeParole(voci));
    QVERIFY(testo.trova(QStringLiteral("Rossi")).isEmpty());
    QVERIFY(chiusura(testo) != primaChiusura);
    QVERIFY(chiusura(testo).startsWith(QLatin1String("Stampa eseguita in data ")));
}

void TestStampaRiepilogo::annullataOFallita_data()
{
    QTest::addColumn<bool>("annulla");
    QTest::newRow("cancelled: nothing printed, nothing shown") << true;
    QTest::newRow("printer fails: the general error report") << false;
}

void TestStampaRiepilogo::annullataOFallita()
{
    QFETCH(bool, annulla);
    FinestraRiepilogo *f = apri(false);
    RispostaStampa risposta;
    // In the cancel row no output is queued. In the failure row the output goes into "manca", a
    // folder that is never created.
    if (!annulla)
        risposta.stampaIn(m_programma->percorso(QStringLiteral("manca/lista.pdf")));
    RegistroMessaggi messaggi;
    QTest::mouseClick(f->btnStampa, Qt::LeftButton);
    // A request is made in both rows, so the print dialog was reached either way.
    QCOMPARE(risposta.richieste().size(), 1);
    QVERIFY(f->isVisible());
    QCOMPARE(vociLista(f->lstRecords).size(), 50);
    if (annulla) {
        QVERIFY(messaggi.messaggi().isEmpty());
        QVERIFY(QDir(m_programma->cartella()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    } else {
        QCOMPARE(messaggi.messaggi().size(), 1);
        QCOMPARE(messaggi.messaggi().first().tipo, TipoMessaggio::Errore);
        QVERIFY(messaggi.testi().first().startsWith(QStringLiteral("Si \u00E8 verificato un errore imprevisto.")));
    }
}

// The list printed over an earlier PDF on a real full disk: the error
// report names the file and the reason, and the earlier PDF stays whole.
void TestStampaRiepilogo::discoPieno()
{
    const DiscoPiccolo disco(m_programma->percorso(QStringLiteral("disco")), 128);
    // The test is skipped, not failed, where the small disk cannot be mounted.
    if (!disco.montato())
        QSKIP("no permission to mount a small tmpfs here");
    FinestraRiepilogo *f = apri(true);
    // cartella() is joined without a separator, so it must already end with one.
    const QString pdf = disco.cartella() + QStringLiteral("Riepilogo.pdf");
    RispostaStampa risposta;
    // The first output is written before the disk is filled. The second is the one that meets the
    // full disk.
    risposta.stampaIn(pdf);
    risposta.stampaIn(pdf);
    QTest::mouseClick(f->btnStampa, Qt::LeftButton);
    const QByteArray prima = leggiFile(pdf);
    // More than one page means the earlier PDF is a real file, not a stub.
    QVERIFY(leggiPdf(pdf).pagine > 1);
    QVERIFY(disco.riempi());

    RegistroMessaggi messaggi;
    // Each ignoreMessage covers one warning, and QtTest fails the test if an expected one never
    // comes. So the print must log this warning exactly twice.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("spazio esaurito sul disco")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("spazio esaurito sul disco")));
    QTest::mouseClick(f->btnStampa, Qt::LeftButton);
    QCOMPARE(messaggi.messaggi().size(), 1);
    QCOMPARE(messaggi.messaggi().first().tipo, TipoMessaggio::Errore);
    // The report wraps long lines, also inside the path.
    const QString testo = messaggi.testi().first().simplified();
    QVERIFY2(testo.contains(QStringLiteral("la stampa non \u00E8 andata a buon fine"))
                 && testo.contains(QStringLiteral("Riepilogo.pdf:")) && testo.contains(QStringLiteral("spazio esaurito sul disco")),
             qPrintable(testo));
    // The failed write left the earlier file byte for byte.
    QCOMPARE(leggiFile(pdf), prima);
    QVERIFY(f->isVisible());
}

QTEST_MAIN(TestStampaRiepilogo)
#include "tst_stampariepilogo.moc"
