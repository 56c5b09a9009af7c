/*
 * Tests the full-text search window against a small archive and its text index, both written again
 * in a new temporary folder before each test. init writes three records and four indexed pages;
 * finestra opens the window on that archive, and cercaParole types the words and clicks Cerca.
 * Each test then reads the list's lines, the count label and the messages caught by
 * RegistroMessaggi. Some tests first change the index: more pages, a higher user_version, damaged
 * bytes, or a page of many words.
 */
#include "ocr/indicetesti.h"
#include "search/frmcercatesto.h"
#include "search/rigariepilogo.h"

#include "support/ricerca_supporto.h"
#include "support/supporto.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The same name is used for the archive file, through archivio(), and for the document of every
// indexed page, so the two must stay equal.
const QString kNome = QStringLiteral("Diario");

// The count is seen whole, on the lines its label has.
bool conteggioIntero(const TfrmCercaTesto &f)
{
    // Measures the text as the label lays it out, wrapped to the label's width and centred; the
    // count is whole only if that box fits the label in both height and width.
    const QRect serve = f.lblTrovate->fontMetrics().boundingRect(
        QRect(QPoint(), f.lblTrovate->size()), Qt::TextWordWrap | Qt::AlignCenter, f.lblTrovate->text());
    return serve.height() <= f.lblTrovate->height() && serve.width() <= f.lblTrovate->width();
}

} // namespace

class TestCercaTesto : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cerca_data();
    void cerca();
    void sintassiSpiegata();
    void rigaSenzaNumeroDiPagina();
    void doppioClicSceglieLaPagina();
    void elencoLimitato();
    void senzaParole();
    void indicePiuRecente();
    void indiceDanneggiato();
    void troppeParole_data();
    void troppeParole();
    void escapeChiude();

private:
    QString cartella() const { return m_dir->path() + QLatin1Char('/'); }
    QString archivio() const { return cartella() + kNome + QStringLiteral(".kpx"); }
    std::unique_ptr<TfrmCercaTesto> finestra();
    void cercaParole(TfrmCercaTesto &f, const QString &parole);

    // Replaced in each init, so every test starts on an empty folder of its own.
    std::unique_ptr<QTemporaryDir> m_dir;
    // In archive order: record k has page number k, so a page p is found at p - 1.
    QVector<TSchedaPagina> m_schede;
};

void TestCercaTesto::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_schede = {schedaDiProva("Partenza", "Rossi", "D-1", "1"), schedaDiProva("Arrivo", "Rossi", "D-2", "2"),
                schedaDiProva("Ritorno", "Bianchi", "D-3", "3")};
    QVERIFY(scriviArchivio(archivio(), m_schede));
    IndiceTesti indice(IndiceTesti::percorsoIn(cartella()));
    // Pages 1 to 3 belong to records 1 to 3; page 1 splits "mare calmo" across a line break.
    QVERIFY(indice.scriviPagina(kNome, 1, QStringLiteral("Lasciammo la città all'alba,\nverso il mare calmo."), "1"));
    QVERIFY(indice.scriviPagina(kNome, 2, QStringLiteral("La Città ci accolse col mare in tempesta."), "2"));
    QVERIFY(indice.scriviPagina(kNome, 3, QStringLiteral("Il mare calmo del ritorno."), "3"));
    // A page past the end of the archive: an archive of the same name
    // deleted and made again.
    QVERIFY(indice.scriviPagina(kNome, 7, QStringLiteral("Una città perduta."), "7"));
}

std::unique_ptr<TfrmCercaTesto> TestCercaTesto::finestra()
{
    auto f = std::make_unique<TfrmCercaTesto>(contestoDiProva());
    f->impostaArchivio(cartella(), archivio(), kNome);
    f->show();
    return f;
}

void TestCercaTesto::cercaParole(TfrmCercaTesto &f, const QString &parole)
{
    f.txtParole->setText(parole);
    QTest::mouseClick(f.btnCerca, Qt::LeftButton);
}

void TestCercaTesto::cerca_data()
{
    QTest::addColumn<QString>("parole");
    QTest::addColumn<QList<int>>("pagine");
    QTest::addColumn<QString>("conteggio");
    // "citta" finds "città" and "Città" on pages 1 and 2, but not page 7, which has no record in
    // the archive.
    QTest::newRow("senza accento") << "citta" << QList<int>{1, 2} << "Il testo di 2 pagine contiene le parole cercate.";
    // The quoted phrase needs the two words side by side: pages 1 and 3, not page 2, where "mare"
    // is followed by "in".
    QTest::newRow("frase") << "\"mare calmo\"" << QList<int>{1, 3} << "Il testo di 2 pagine contiene le parole cercate.";
    // Both words must be on the page, whatever their case: only page 2 has "tempesta".
    QTest::newRow("tutte le parole") << "tempesta MARE" << QList<int>{2} << "Il testo di una pagina contiene le parole cercate.";
    QTest::newRow("nessuna") << "montagna" << QList<int>{} << "Nessuna pagina contiene le parole cercate.";
    // "tempesta" gives page 2 and "ritorno" gives page 3; "-accolse" takes page 2 away, leaving 3.
    QTest::newRow("operators") << "tempesta OR ritorno -accolse" << QList<int>{3}
                               << "Il testo di una pagina contiene le parole cercate.";
    QTest::newRow("apostrophe") << "all'alba" << QList<int>{1} << "Il testo di una pagina contiene le parole cercate.";
}

void TestCercaTesto::cerca()
{
    QFETCH(QString, parole);
    QFETCH(QList<int>, pagine);
    QFETCH(QString, conteggio);
    auto f = finestra();
    cercaParole(*f, parole);
    QCOMPARE(f->lstRecords->count(), pagine.size());
    for (int k = 0; k < pagine.size(); ++k) {
        const QString riga = f->lstRecords->item(k)->text();
        // The summary line of the record, then its position, its page
        // number and the words in context below.
        QVERIFY2(riga.startsWith(RigaRiepilogo(m_schede.at(pagine.at(k) - 1))), qPrintable(riga));
        const QString sotto = riga.section(QLatin1Char('\n'), 1);
        // The number is given twice, as position and as page number, because in this archive they
        // are equal.
        const QString capo = QStringLiteral("   Scheda %1, pag. n. %1  \u00B7  ").arg(pagine.at(k));
        QVERIFY2(sotto.startsWith(capo), qPrintable(sotto));
        // The words in context come after the header and mark the match with «.
        QVERIFY2(sotto.mid(capo.size()).contains(QChar(0xab)), qPrintable(riga));
        // Seen without scrolling.
        QVERIFY(f->lstRecords->fontMetrics().horizontalAdvance(capo) < f->lstRecords->viewport()->width());
    }
    QCOMPARE(f->lblTrovate->text(), conteggio);
}

// The line under the field says how to write the operators, whole.
void TestCercaTesto::sintassiSpiegata()
{
    auto f = finestra();
    QCOMPARE(f->lblSintassi->text(), kSintassiRicerca);
    QVERIFY(f->lblSintassi->isVisible());
    // The whole syntax fits the label's width on one line.
    QVERIFY(f->lblSintassi->fontMetrics().horizontalAdvance(kSintassiRicerca) <= f->lblSintassi->width());
    QVERIFY(!f->lblSintassi->geometry().intersects(f->txtParole->geometry()));
    for (const char *detto : {"OR", "-porto", "orolog*"})
        QVERIFY(kSintassiRicerca.contains(QLatin1String(detto)));
}

void TestCercaTesto::rigaSenzaNumeroDiPagina()
{
    // A page number of blanks leaves out the ", pag. n." part and keeps only the record.
    QCOMPARE(rigaContesto(12, QStringLiteral("  "), QStringLiteral("il «porto»")),
             QStringLiteral("   Scheda 12  \u00B7  il «porto»"));
}

void TestCercaTesto::doppioClicSceglieLaPagina()
{
    auto f = finestra();
    cercaParole(*f, QStringLiteral("citta"));
    QListWidgetItem *seconda = f->lstRecords->item(1);
    const QRect r = f->lstRecords->visualItemRect(seconda);
    // The first click makes the second line current, so the double click chooses page 2 and
    // accepts the dialog.
    QTest::mouseClick(f->lstRecords->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(f->lstRecords->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QCOMPARE(f->posizioneScelta(), 2);
}

// A word on more pages than the list holds: the first pages by position,
// and the count of all of them.
void TestCercaTesto::elencoLimitato()
{
    const int pagine = kMassimoElencate + 5;
    QVector<TSchedaPagina> schede;
    QVector<IndiceTesti::Pagina> testi;
    // Records are prepended so they end up in order 1 to pagine, while the texts reach the index
    // last page first; the list must still begin at position 1.
    for (int p = pagine; p >= 1; --p) {
        schede.prepend(schedaDiProva(QStringLiteral("Foglio %1").arg(p), "Rossi", "F", QString::number(p)));
        testi.append({p, QStringLiteral("Il porto, foglio %1.").arg(p), QString::number(p)});
    }
    QVERIFY(scriviArchivio(archivio(), schede));
    IndiceTesti indice(IndiceTesti::percorsoIn(cartella()));
    QVERIFY(indice.scriviPagine(kNome, testi));
    auto f = finestra();
    cercaParole(*f, QStringLiteral("porto"));
    // With kMassimoElencate + 5 pages found, the list stops at kMassimoElencate and the label
    // gives both numbers.
    QCOMPARE(f->lstRecords->count(), kMassimoElencate);
    QVERIFY(f->lstRecords->item(0)->text().startsWith(RigaRiepilogo(schede.first())));
    QVERIFY(f->lstRecords->item(kMassimoElencate - 1)->text().startsWith(RigaRiepilogo(schede.at(kMassimoElencate - 1))));
    QCOMPARE(f->lblTrovate->text(), QStringLiteral("Il testo di %1 pagine contiene le parole cercate: sono elencate "
                                                   "le prime %2.")
                                        .arg(pagine)
                                        .arg(kMassimoElencate));
    QVERIFY(conteggioIntero(*f));
}

void TestCercaTesto::senzaParole()
{
    RegistroMessaggi messaggi;
    auto f = finestra();
    // Only blanks, an empty phrase and punctuation: no word to search, so one message, an empty
    // list and no page chosen.
    cercaParole(*f, QStringLiteral(" \"\" ,; "));
    QCOMPARE(messaggi.testi(), QStringList{kMessaggioNessunaParola});
    QCOMPARE(f->lstRecords->count(), 0);
    QCOMPARE(f->posizioneScelta(), 0);
}

void TestCercaTesto::indicePiuRecente()
{
    {
        // The index is opened as an SQLite database under a connection name of its own, and given
        // a user_version of 99.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("futura"));
        db.setDatabaseName(IndiceTesti::percorsoIn(cartella()));
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99")));
        db.close();
    }
    // The connection is removed only after its QSqlDatabase copy has gone out of scope at the
    // closing brace.
    QSqlDatabase::removeDatabase(QStringLiteral("futura"));
    RegistroMessaggi messaggi;
    auto f = finestra();
    cercaParole(*f, QStringLiteral("citta"));
    QCOMPARE(messaggi.testi(), QStringList{kMessaggioIndicePiuRecente});
    QCOMPARE(f->lstRecords->count(), 0);
}

// A damaged index is put aside and made anew, as the editor does, and the
// window says so instead of finding no page in the empty new file.
void TestCercaTesto::indiceDanneggiato()
{
    const QString percorso = IndiceTesti::percorsoIn(cartella());
    {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The first 100 bytes are kept and all the rest of the file becomes one repeated byte.
        f.seek(100);
        f.write(QByteArray(int(f.size()) - 100, '\x5a'));
    }
    RegistroMessaggi messaggi;
    auto f = finestra();
    cercaParole(*f, QStringLiteral("citta"));
    QCOMPARE(messaggi.testi(), QStringList{kMessaggioIndiceRicreato});
    QCOMPARE(f->lstRecords->count(), 0);
    // No count is shown, unlike a search that finds nothing.
    QCOMPARE(f->lblTrovate->text(), QString());
    // The damaged file stays beside the new one, under the same path with ".danneggiato" added.
    QVERIFY(QFileInfo::exists(percorso + QStringLiteral(".danneggiato")));
}

// A word given again and again is searched once; words past the most a
// search takes are left out, and the count says so.
void TestCercaTesto::troppeParole_data()
{
    QStringList prese;
    // Words p1 to pN, with N = kMassimoParole.
    for (int k = 1; k <= kMassimoParole; ++k)
        prese.append(QStringLiteral("p%1").arg(k));
    QTest::addColumn<QString>("parole");
    QTest::addColumn<QList<int>>("pagine");
    QTest::addColumn<QString>("conteggio");
    // Two thousand copies of one word count as one, so the result is the same as "citta" and the
    // label has no note of words left out.
    QTest::newRow("duemila volte la stessa parola") << QStringLiteral("citta ").repeated(2000) << QList<int>{1, 2}
                                                    << "Il testo di 2 pagine contiene le parole cercate.";
    // "assente" comes after the first N words and is dropped, so page 3, which holds p1 to pN,
    // still matches.
    QTest::newRow("parole oltre il massimo")
        << prese.join(QLatin1Char(' ')) + QStringLiteral(" assente") << QList<int>{3}
        << QStringLiteral("Il testo di una pagina contiene le prime %1 parole cercate.").arg(kMassimoParole);
    // The phrase is cut the same way: its first N words appear in order on page 3.
    QTest::newRow("frase oltre il massimo")
        << QLatin1Char('"') + prese.join(QLatin1Char(' ')) + QStringLiteral(" assente\"") << QList<int>{3}
        << QStringLiteral("Il testo di una pagina contiene le prime %1 parole cercate.").arg(kMassimoParole);
    // "assente" comes first here and is kept, pushing pN out; since "assente" is on no page,
    // nothing is found.
    QTest::newRow("nessuna pagina")
        << QStringLiteral("assente ") + prese.join(QLatin1Char(' ')) << QList<int>{}
        << QStringLiteral("Nessuna pagina contiene le prime %1 parole cercate.").arg(kMassimoParole);
}

void TestCercaTesto::troppeParole()
{
    QFETCH(QString, parole);
    QFETCH(QList<int>, pagine);
    QFETCH(QString, conteggio);
    {
        QStringList testo;
        for (int k = 1; k <= kMassimoParole + 1; ++k)
            testo.append(QStringLiteral("p%1").arg(k));
        IndiceTesti indice(IndiceTesti::percorsoIn(cartella()));
        // Page 3 gets the words p1 to p(N+1) in order, so any first N of them given in that order
        // are found there.
        QVERIFY(indice.scriviPagina(kNome, 3, testo.join(QLatin1Char(' ')), "3"));
    }
    RegistroMessaggi messaggi;
    auto f = finestra();
    cercaParole(*f, parole);
    // Words past the maximum raise no message; only the label tells of them.
    QCOMPARE(messaggi.testi(), QStringList());
    QList<int> trovate;
    // Each line is matched to its record by the summary line it starts with, which gives back the
    // page number.
    for (int k = 0; k < f->lstRecords->count(); ++k)
        for (int p = 1; p <= m_schede.size(); ++p)
            if (f->lstRecords->item(k)->text().startsWith(RigaRiepilogo(m_schede.at(p - 1))))
                trovate.append(p);
    QCOMPARE(trovate, pagine);
    QCOMPARE(f->lblTrovate->text(), conteggio);
    QVERIFY(conteggioIntero(*f));
}

void TestCercaTesto::escapeChiude()
{
    auto f = finestra();
    // Waits until the window is exposed so the key event reaches it.
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    QTest::keyClick(f->txtParole, Qt::Key_Escape);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->posizioneScelta(), 0);
}

QTEST_MAIN(TestCercaTesto)
#include "tst_cercatesto.moc"
