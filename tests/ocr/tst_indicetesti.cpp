/*
 * Tests the page text index two ways: the free functions that turn typed words into a search
 * request (richiestaTestuale) and marked text into an excerpt (contestoDa), and an IndiceTesti
 * opened on a file in a fresh temporary folder for each test. Most tests open the index at
 * percorso(), fill it with riempi, then compare the page positions from cerca, the counts from
 * conta and the signatures from firme. Others change the file between openings, making it newer,
 * damaged, of the first layout, on a full disk, behind a symlink, or locked by another process,
 * and check how opening, writing and searching react. An index is often closed in an inner scope
 * before the file is touched or opened again.
 */
#include "ocr/indicetesti.h"

#include "support/disco_supporto.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The archive most tests write to and search; pages written under "Altro" check that a search
// stays inside one archive.
const QString kArchivio = QStringLiteral("Lettere");

// Three pages of one archive and one of another that says the same.
void riempi(IndiceTesti &indice)
{
    // QVERIFY in a helper only returns from the helper on failure, but the failure is still
    // recorded for the calling test. Page 1 has accented "città" and page 2 "CITTÀ", so a search
    // for "citta" checks that case and accents are folded. The last argument is the page's
    // signature, read back through firme.
    QVERIFY(indice.scriviPagina(kArchivio, 1, QStringLiteral("Partimmo dalla città di Genova all'alba.\n"
                                                             "Il mare era calmo."), QStringLiteral("1:1")));
    QVERIFY(indice.scriviPagina(kArchivio, 2, QStringLiteral("La CITTÀ dormiva ancora; il porto era vuoto."),
                                QStringLiteral("2:2")));
    QVERIFY(indice.scriviPagina(kArchivio, 3, QStringLiteral("Del mare calmo non restava che il ricordo."),
                                QStringLiteral("3:3")));
    // Also at position 1 and holding "mare calmo": if searches were not kept to one archive, "mare
    // calmo" in Lettere would give {1, 1, 3} instead of {1, 3}.
    QVERIFY(indice.scriviPagina(QStringLiteral("Altro"), 1, QStringLiteral("la città e il mare calmo"),
                                QStringLiteral("4:4")));
}

// Keeps cerca's order, so a comparison with a list also checks that pages come back sorted by
// position.
QList<int> posizioni(const QVector<IndiceTesti::Trovata> &trovate)
{
    QList<int> p;
    for (const IndiceTesti::Trovata &t : trovate)
        p.append(t.posizione);
    return p;
}

// Garbage over the bytes of the file that `dove` picks; gives the new bytes.
template <class Dove>
QByteArray guasta(const QString &percorso, const Dove &dove)
{
    // Gives an empty array if the file cannot be opened.
    QFile f(percorso);
    if (!f.open(QIODevice::ReadWrite))
        return {};
    QByteArray dati = f.readAll();
    for (int k = 0; k < dati.size(); ++k)
        if (dove(k))
            dati[k] = char((k * 37) & 0xff);
    // Written back from offset 0 at the same length: the file keeps its size, and bytes where
    // `dove` is false keep their old values.
    f.seek(0);
    f.write(dati);
    return dati;
}

} // namespace

class TestIndiceTesti : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void richiesta_data();
    void richiesta();
    void richiestaRidotta_data();
    void richiestaRidotta();
    void contestoDa_data();
    void contestoDa();
    void cerca_data();
    void cerca();
    void contesto_data();
    void contesto();
    void aCapo_data();
    void aCapo();
    void primePagine();
    void riscritturaSostituisce();
    void versionePiuRecente();
    void fileDanneggiato_data();
    void fileDanneggiato();
    void dannoDuranteUso_data();
    void dannoDuranteUso();
    void primoFormatoRifatto();
    void discoPieno();
    void collegamento_data();
    void collegamento();
    void bloccoDiUnAltroProgramma_data();
    void bloccoDiUnAltroProgramma();

private:
    // Replaced by init before each test and each data row; the previous QTemporaryDir removes its
    // folder when destroyed, so no index file survives into the next test.
    std::unique_ptr<QTemporaryDir> m_cartella;
    // Every opening inside one test goes through this, so a second IndiceTesti sees the file the
    // first one wrote.
    QString percorso() const { return IndiceTesti::percorsoIn(m_cartella->path() + QLatin1Char('/')); }
};

void TestIndiceTesti::init()
{
    m_cartella = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cartella->isValid());
}

void TestIndiceTesti::richiesta_data()
{
    QTest::addColumn<QString>("parole");
    QTest::addColumn<QString>("richiesta");
    // Each plain word becomes a quoted word, and the words a search must all hold follow one
    // another with a space.
    QTest::newRow("parole") << "mare  calmo" << "\"mare\" \"calmo\"";
    QTest::newRow("frase") << "\"mare calmo\" porto" << "\"mare calmo\" \"porto\"";
    QTest::newRow("virgolette non chiuse") << "porto \"mare calmo" << "\"porto\" \"mare calmo\"";
    // An uppercase OR between two kept terms groups them in parentheses, and AND joins that group
    // to the rest: "mare OR porto calmo" gives ("mare" OR "porto") AND "calmo".
    QTest::newRow("OR between two words") << "mare OR porto calmo"
                                          << "(\"mare\" OR \"porto\") AND \"calmo\"";
    QTest::newRow("OR in a row") << "mare OR porto OR lago"
                                 << "(\"mare\" OR \"porto\" OR \"lago\")";
    QTest::newRow("OR between phrases") << "\"mare calmo\" OR \"porto vuoto\""
                                        << "(\"mare calmo\" OR \"porto vuoto\")";
    // Only the uppercase OR is an operator; "or" is searched as a word.
    QTest::newRow("or in small letters is a word") << "mare or porto"
                                                   << "\"mare\" \"or\" \"porto\"";
    // An OR with no kept term on one side is a plain word, and a second bare OR at the end is
    // dropped.
    QTest::newRow("OR with nothing on one side is a word") << "OR mare OR"
                                                           << "\"OR\" \"mare\"";
    // The OR has only an excluded word to its right, so it stays a word; the kept terms are
    // grouped before the NOT.
    QTest::newRow("OR next to an excluded word is a word") << "mare OR -porto"
                                                           << "(\"mare\" \"OR\") NOT \"porto\"";
    QTest::newRow("leading minus excludes") << "mare -porto"
                                            << "\"mare\" NOT \"porto\"";
    QTest::newRow("several words, several excluded")
        << "mare calmo -porto -\"città vecchia\""
        << QStringLiteral("(\"mare\" \"calmo\") NOT \"porto\" NOT \"città vecchia\"");
    // With nothing to match, the request is empty rather than only NOT terms.
    QTest::newRow("only excluded words") << "-porto -\"mare calmo\""
                                         << "";
    // A hyphen inside a word splits it into a phrase of its pieces, as the apostrophe and the star
    // do below.
    QTest::newRow("minus inside a word") << "e-mail"
                                         << "\"e mail\"";
    QTest::newRow("trailing star") << "orolog*"
                                   << "\"orolog\"*";
    QTest::newRow("star after a phrase") << "\"mare cal\"*"
                                         << "\"mare cal\"*";
    // A doubled star is a single prefix mark, and it stays on the excluded term.
    QTest::newRow("excluded prefix") << "mare -port**"
                                     << "\"mare\" NOT \"port\"*";
    QTest::newRow("star inside a word") << "oro*logio"
                                        << "\"oro logio\"";
    // A lone star and a lone minus carry no word and vanish.
    QTest::newRow("star alone") << "* mare -"
                                << "\"mare\"";
    QTest::newRow("apostrophe") << "l'orologio"
                                << "\"l orologio\"";
    QTest::newRow("typographic apostrophe and prefix") << QStringLiteral("l\u2019orolo*") << "\"l orolo\"*";
    QTest::newRow("apostrophe and accents") << QStringLiteral("dell'età") << QStringLiteral("\"dell età\"");
    // Words of the engine's own syntax (NEAR, parentheses, AND, ^, +, column:) come out quoted as
    // plain words.
    QTest::newRow("other syntax is plain words") << "NEAR(mare calmo) AND ^porto +lago col:onna"
                                                 << "\"NEAR mare\" \"calmo\" \"AND\" \"porto\" \"lago\" \"col onna\"";
    // As some keyboards and pasted texts give it: the letter, then its mark.
    QTest::newRow("accento scomposto dentro la parola")
        << QStringLiteral("Zu\u0308rich") << QStringLiteral("\"Zu\u0308rich\"");
    // Quotes around nothing, a bare minus and punctuation leave no word, so the request is empty.
    QTest::newRow("nessuna parola") << " \"\" - ;" << "";
}

void TestIndiceTesti::richiesta()
{
    QFETCH(QString, parole);
    QFETCH(QString, richiesta);
    QCOMPARE(richiestaTestuale(parole), richiesta);
}

// Each word counts once, in any case; the words past the most a search
// takes are left out, a phrase cut where they end.
void TestIndiceTesti::richiestaRidotta_data()
{
    QTest::addColumn<QString>("parole");
    QTest::addColumn<QString>("richiesta");
    QTest::addColumn<bool>("ridotta");
    // Exactly as many distinct words as a request keeps, p1 to pN with N = kMassimoParole; `prese`
    // is their quoted form, what a request at the limit should give.
    QStringList massimo;
    for (int k = 1; k <= kMassimoParole; ++k)
        massimo.append(QStringLiteral("p%1").arg(k));
    const QString prese = QLatin1Char('"') + massimo.join(QStringLiteral("\" \"")) + QLatin1Char('"');
    // Two thousand copies fold into one word; this is not a reduction, so the flag stays false.
    QTest::newRow("parola ripetuta duemila volte") << QStringLiteral("a ").repeated(2000) << "\"a\"" << false;
    // Repeats are found case-insensitively, and the first spelling seen, "Mare", is the one kept.
    QTest::newRow("in maiuscolo e minuscolo")
        << QStringLiteral("Mare MARE mare calmo mare") << "\"Mare\" \"calmo\"" << false;
    // Composed à and a followed by a combining grave are the same word; the first form is kept.
    QTest::newRow("accento composto e scomposto")
        << QStringLiteral("citt\u00e0 citta\u0300") << QStringLiteral("\"citt\u00e0\"") << false;
    // Phrases fold case-insensitively like words, but a lone word is not folded into a phrase that
    // holds it.
    QTest::newRow("frase ripetuta") << "\"mare calmo\" \"MARE calmo\" mare"
                                    << "\"mare calmo\" \"mare\"" << false;
    QTest::newRow("una parola come frase") << "mare \"mare\""
                                           << "\"mare\"" << false;
    // The trailing p1 p2 are repeats, so the words stay at the maximum and nothing counts as left
    // out.
    QTest::newRow("proprio il massimo") << massimo.join(QLatin1Char(' ')) + QStringLiteral(" p1 p2") << prese << false;
    // "altra" is one word past the maximum: it is dropped and the flag is set.
    QTest::newRow("oltre il massimo") << massimo.join(QLatin1Char(' ')) + QStringLiteral(" p1 altra") << prese << true;
    // Only one slot is left for the phrase "p1 x"; cut to "p1", it is a word already taken, so
    // nothing of the phrase remains and the result loses `prese`'s last word.
    QTest::newRow("frase tagliata a una parola già presa")
        << QStringList(massimo.mid(0, kMassimoParole - 1)).join(QLatin1Char(' ')) + QStringLiteral(" \"p1 x\"")
        << prese.left(prese.lastIndexOf(QLatin1Char(' '))) << true;
    // Two slots are left, so the three-word phrase is cut to "x y" and the flag is set.
    QTest::newRow("frase tagliata") << QStringList(massimo.mid(0, kMassimoParole - 2)).join(QLatin1Char(' '))
            + QStringLiteral(" \"x y z\"")
                                    << QLatin1Char('"')
            + QStringList(massimo.mid(0, kMassimoParole - 2)).join(QStringLiteral("\" \""))
            + QStringLiteral("\" \"x y\"")
                                    << true;
}

void TestIndiceTesti::richiestaRidotta()
{
    QFETCH(QString, parole);
    QFETCH(QString, richiesta);
    QFETCH(bool, ridotta);
    // Starting from the opposite of the expected value shows that richiestaTestuale writes the
    // flag in both cases.
    bool r = !ridotta;
    QCOMPARE(richiestaTestuale(parole, &r), richiesta);
    QCOMPARE(r, ridotta);
    // What it gives is taken whole when given again.
    QCOMPARE(richiestaTestuale(richiesta, &r), richiesta);
    QVERIFY(!r);
}

// The matches lie between \1 and \2, as the index marks them.
void TestIndiceTesti::contestoDa_data()
{
    QTest::addColumn<QString>("evidenziato");
    QTest::addColumn<int>("quante");
    QTest::addColumn<QString>("contesto");
    // «» replace the marks, and "quante" is how many words the excerpt keeps; here all words fit,
    // and the final full stop is not kept.
    QTest::newRow("tutto il testo") << "La citta dormiva; il \1porto\2 era vuoto." << 12
                                    << QStringLiteral("La citta dormiva; il «porto» era vuoto");
    // The window is centred on the match, two words before and two after it, with an ellipsis
    // where words were cut.
    QTest::newRow("al centro delle parole") << "uno due tre quattro \1cinque\2 sei sette otto nove" << 5
                                            << QStringLiteral("…tre quattro «cinque» sei sette…");
    // A match at the start cannot be centred, so the window runs to the right only.
    QTest::newRow("all'inizio") << "\1uno\2 due tre quattro cinque sei" << 3 << QStringLiteral("«uno» due tre…");
    QTest::newRow("alla fine") << "uno due tre quattro cinque \1sei\2" << 3 << QStringLiteral("…quattro cinque «sei»");
    // The three leading repeats of one word lose to the window holding two different words, «mare»
    // and «calmo».
    QTest::newRow("più parole diverse prima di più trovate")
        << "\1mare\2 \1mare\2 \1mare\2 uno due tre quattro cinque \1mare\2 \1calmo\2 sei" << 3
        << QStringLiteral("…«mare» «calmo» sei");
    QTest::newRow("frase") << "uno due \1mare calmo\2 tre quattro cinque" << 4
                           << QStringLiteral("…due «mare calmo» tre…");
    // A phrase longer than the excerpt is cut to its first three words, closing mark kept, with an
    // ellipsis on both sides.
    QTest::newRow("frase più lunga del contesto") << "uno \1a b c d e f\2 due" << 3 << QStringLiteral("…«a b c»…");
    QTest::newRow("nessuna trovata") << "uno due tre quattro" << 2 << QStringLiteral("uno due…");
    // A stray end mark is ignored and an unclosed start mark runs to the text's end.
    QTest::newRow("segni spaiati") << "\2uno \1due \1tre" << 3 << QStringLiteral("uno «due tre»");
    // Marks around punctuation only leave no words, so the excerpt is empty.
    QTest::newRow("nessuna parola") << " \1,;\2 . " << 12 << QString();
}

void TestIndiceTesti::contestoDa()
{
    QFETCH(QString, evidenziato);
    QFETCH(int, quante);
    QFETCH(QString, contesto);
    // The global qualifier is needed because this slot's own name hides the free function.
    QCOMPARE(::contestoDa(evidenziato, quante), contesto);
}

void TestIndiceTesti::cerca_data()
{
    QTest::addColumn<QString>("parole");
    QTest::addColumn<QList<int>>("attese");
    // Case and accents are folded on both sides: "citta" finds "città" and "CITTÀ".
    QTest::newRow("senza accento trova l'accento") << "citta" << QList<int>{1, 2};
    QTest::newRow("maiuscole e accento") << QStringLiteral("CITTÀ") << QList<int>{1, 2};
    QTest::newRow("tutte le parole") << "mare calmo" << QList<int>{1, 3};
    QTest::newRow("ordine qualsiasi") << "calmo mare" << QList<int>{1, 3};
    QTest::newRow("frase") << "\"mare calmo\"" << QList<int>{3};
    // A phrase keeps its order; page 3 holds "mare calmo", not "calmo mare".
    QTest::newRow("frase in altro ordine") << "\"calmo mare\"" << QList<int>{};
    QTest::newRow("parola assente") << "Venezia" << QList<int>{};
    QTest::newRow("operatore di ricerca come parola") << "NEAR(mare" << QList<int>{};
    QTest::newRow("nessuna parola") << "  " << QList<int>{};
    QTest::newRow("accento scomposto dentro la parola") << QStringLiteral("Zu\u0308rich") << QList<int>{4};
    // Page 4 is written below: both the decomposed spelling and the plain one find its "Zürich".
    QTest::newRow("senza l'accento dentro la parola") << QStringLiteral("zurich") << QList<int>{4};
    QTest::newRow("OR") << "porto OR ricordo" << QList<int>{2, 3};
    // Needs mare and either porto or ricordo: page 2 has porto but no mare, page 3 has mare and
    // ricordo, so only {3}.
    QTest::newRow("OR and a word required") << "mare porto OR ricordo" << QList<int>{3};
    // Page 1 has mare and calmo; page 3 has mare calmo but also ricordo, which is excluded; page 2
    // has porto but no calmo.
    QTest::newRow("OR, a word required, a word excluded") << "porto OR mare calmo -ricordo" << QList<int>{1};
    QTest::newRow("minus") << "citta -porto" << QList<int>{1};
    // Page 1 says "mare era calmo", not the phrase, so it stays; page 3 holds the phrase and is
    // dropped.
    QTest::newRow("minus on a phrase") << "mare -\"mare calmo\"" << QList<int>{1};
    QTest::newRow("only minus") << "-porto" << QList<int>{};
    QTest::newRow("prefix") << "dorm*" << QList<int>{2};
    // The prefix matches "Partimmo" on page 1 and "partì" on page 4, whose accent is folded away.
    QTest::newRow("prefix without its accent") << "part*" << QList<int>{1, 4};
    QTest::newRow("apostrophe") << "all'alba" << QList<int>{1};
    // "l'alba" becomes the phrase "l alba", but page 1 reads "all'alba", which never holds "l" as
    // a word of its own.
    QTest::newRow("apostrophe joins, not one of two words") << "l'alba" << QList<int>{};
    QTest::newRow("apostrophe against a typographic one") << "l'orologio" << QList<int>{5};
    QTest::newRow("word after an apostrophe") << "orologio" << QList<int>{5};
    QTest::newRow("apostrophe and prefix") << "l'orol*" << QList<int>{5};
    // The stray AND becomes a word that no page holds, so nothing matches; the next row without it
    // finds {1, 3}.
    QTest::newRow("other syntax") << "(mare) calmo^ AND:" << QList<int>{};
    QTest::newRow("other syntax, no AND") << "(mare) calmo^ +" << QList<int>{1, 3};
}

void TestIndiceTesti::cerca()
{
    QFETCH(QString, parole);
    QFETCH(QList<int>, attese);
    IndiceTesti indice(percorso());
    QVERIFY(indice.usabile());
    riempi(indice);
    QVERIFY(indice.scriviPagina(kArchivio, 4, QStringLiteral("Il treno per Zürich partì in orario."),
                                QStringLiteral("5:5")));
    QVERIFY(
        indice.scriviPagina(kArchivio, 5, QStringLiteral("Guardò l\u2019orologio: era tardi."), QStringLiteral("6:6")));
    QCOMPARE(posizioni(indice.cerca(kArchivio, parole)), attese);
    QCOMPARE(indice.conta(kArchivio, parole), attese.size());
    // No request the user can type is an error of the index.
    QCOMPARE(indice.ultimoErrore(), QString());
}

void TestIndiceTesti::contesto_data()
{
    QTest::addColumn<QString>("parole");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("word") << "porto" << QStringLiteral("il «porto» era");
    // Searched with a straight apostrophe, the page's typographic one is marked inside a single «»
    // around both pieces.
    QTest::newRow("apostrophe: one mark") << "l'orologio" << QStringLiteral("Guardò «l\u2019orologio»: era");
    // A prefix marks the whole word the page holds, not just the typed letters.
    QTest::newRow("prefix: the whole word") << "orolo*" << QStringLiteral("l\u2019«orologio»: era");
    // Of the two OR terms only orologio is on page 5, so only it is marked.
    QTest::newRow("OR: the one found") << "treno OR orologio" << QStringLiteral("Guardò l\u2019«orologio»");
}

// The words found are marked as the request found them.
void TestIndiceTesti::contesto()
{
    QFETCH(QString, parole);
    QFETCH(QString, atteso);
    IndiceTesti indice(percorso());
    riempi(indice);
    QVERIFY(
        indice.scriviPagina(kArchivio, 5, QStringLiteral("Guardò l\u2019orologio: era tardi."), QStringLiteral("6:6")));
    const QVector<IndiceTesti::Trovata> t = indice.cerca(kArchivio, parole);
    // Each row matches exactly one page among riempi's and page 5.
    QCOMPARE(t.size(), 1);
    QVERIFY2(t.first().contesto.contains(atteso), qPrintable(t.first().contesto));
}

// A word cut by a hyphen at a line's end is found whole, and so is a phrase
// across the line's end; the excerpt shows the word whole.
void TestIndiceTesti::aCapo_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("parole");
    QTest::addColumn<bool>("trovata");
    // One page with "sotto-" at a line's end; the rows below search it in different ways.
    const QString pagina = QStringLiteral("Quel giorno il paese era tutto sotto-\nsopra per la festa.");
    QTest::newRow("parola intera") << pagina << "sottosopra" << true;
    QTest::newRow("frase attraverso l'a capo") << pagina << "\"tutto sottosopra per\"" << true;
    // The two halves are joined into one word, so the second half alone is not found.
    QTest::newRow("il pezzo dopo il trattino") << pagina << "sopra" << false;
    // Spaces and a carriage return between the hyphen and the next line still join the word.
    QTest::newRow("spazi e ritorno carrello")
        << QStringLiteral("era tutto sotto-  \r\n   sopra per la festa") << "\"tutto sottosopra per\"" << true;
    QTest::newRow("due a capo di fila") << QStringLiteral("la pro-\nva del ri-\nsultato finale")
                                        << "\"prova del risultato finale\"" << true;
    // The dedicated hyphen character U+2010 is joined as well.
    QTest::newRow("trattino lungo dell'a capo") << QStringLiteral("tutto sotto\u2010\nsopra") << "sottosopra" << true;
    // Found as the phrase "Nord Est", so after a capital the two halves stay two words.
    QTest::newRow("maiuscola dopo il trattino") << QStringLiteral("il vento di Nord-\nEst") << "\"Nord Est\"" << true;
    // The engine's paragraph break after a short line.
    QTest::newRow("riga vuota fra le due")
        << QStringLiteral("tutto sotto-\n\nsopra per la festa") << "\"tutto sottosopra per\"" << true;
    // With nothing after the hyphen, "sotto" is kept as a word.
    QTest::newRow("trattino in fondo al testo") << QStringLiteral("tutto sotto-\n\n") << "sotto" << true;
}

void TestIndiceTesti::aCapo()
{
    QFETCH(QString, testo);
    QFETCH(QString, parole);
    QFETCH(bool, trovata);
    IndiceTesti indice(percorso());
    QVERIFY(indice.scriviPagina(kArchivio, 1, testo, QStringLiteral("1:1")));
    const QVector<IndiceTesti::Trovata> t = indice.cerca(kArchivio, parole);
    QCOMPARE(posizioni(t), trovata ? QList<int>{1} : QList<int>{});
    // Only the whole-word row checks the excerpt, which must show the joined word marked.
    if (trovata && parole == QStringLiteral("sottosopra"))
        QVERIFY2(t.first().contesto.contains(QStringLiteral("«sottosopra»")), qPrintable(t.first().contesto));
}

// Pages written out of their order come back by position; the first ones
// only when a limit is given, with the count of all; none past the last
// position asked for.
void TestIndiceTesti::primePagine()
{
    IndiceTesti indice(percorso());
    // Written out of order, so the sorted result below comes from the index, not from the order of
    // writing.
    for (int p : {7, 2, 5, 1})
        QVERIFY(indice.scriviPagina(kArchivio, p, QStringLiteral("il mare a pagina %1").arg(p), QString::number(p)));
    QVERIFY(indice.scriviPagina(QStringLiteral("Altro"), 3, QStringLiteral("il mare"), QStringLiteral("3")));
    QCOMPARE(posizioni(indice.cerca(kArchivio, QStringLiteral("mare"))), (QList<int>{1, 2, 5, 7}));
    // A limit of 2 keeps the first two positions.
    QCOMPARE(posizioni(indice.cerca(kArchivio, QStringLiteral("mare"), 2)), (QList<int>{1, 2}));
    QCOMPARE(indice.conta(kArchivio, QStringLiteral("mare")), 4);
    // The fourth argument caps the positions at 5, so page 7 is left out and the limit of 10 is
    // never reached.
    QCOMPARE(posizioni(indice.cerca(kArchivio, QStringLiteral("mare"), 10, 5)), (QList<int>{1, 2, 5}));
    QCOMPARE(indice.conta(kArchivio, QStringLiteral("mare"), 5), 3);
    // Only page 7 holds the phrase "pagina 7".
    QCOMPARE(indice.conta(kArchivio, QStringLiteral("\"pagina 7\"")), 1);
    // An archive with no pages counts zero.
    QCOMPARE(indice.conta(QStringLiteral("Nessuno"), QStringLiteral("mare")), 0);
}

void TestIndiceTesti::riscritturaSostituisce()
{
    {
        IndiceTesti indice(percorso());
        riempi(indice);
        // Page 2 is written again with a new text and signature; no fourth entry appears, and
        // "citta" no longer finds page 2.
        QVERIFY(indice.scriviPagina(kArchivio, 2, QStringLiteral("Un'altra pagina"), QStringLiteral("9:9")));
    }
    // Read back by a new opening: the file holds it.
    IndiceTesti indice(percorso());
    QCOMPARE(indice.apertura(), IndiceTesti::Apertura::Aperto);
    QCOMPARE(indice.testo(kArchivio, 2), QStringLiteral("Un'altra pagina"));
    QCOMPARE(indice.firme(kArchivio).value(2), QStringLiteral("9:9"));
    QCOMPARE(int(indice.firme(kArchivio).size()), 3);
    QCOMPARE(posizioni(indice.cerca(kArchivio, QStringLiteral("citta"))), QList<int>{1});
}

void TestIndiceTesti::versionePiuRecente()
{
    {
        IndiceTesti indice(percorso());
        riempi(indice);
    }
    {
        // A separate named connection raises user_version one past kVersione, as a newer program
        // would leave the file.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("futura"));
        db.setDatabaseName(percorso());
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1").arg(IndiceTesti::kVersione + 1)));
        db.close();
    }
    // Removing a connection needs its QSqlDatabase objects gone first, hence the inner scope
    // above.
    QSqlDatabase::removeDatabase(QStringLiteral("futura"));
    QFile f(percorso());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The bytes before opening, to show that an index too new to use leaves the file untouched.
    const QByteArray prima = f.readAll();
    f.close();

    {
        IndiceTesti indice(percorso());
        QCOMPARE(indice.apertura(), IndiceTesti::Apertura::PiuRecente);
        QVERIFY(!indice.usabile());
        QCOMPARE(indice.messaggioApertura(), kMessaggioIndicePiuRecente);
        QVERIFY(!indice.scriviPagina(kArchivio, 4, QStringLiteral("nuovo"), QStringLiteral("5:5")));
        QVERIFY(indice.cerca(kArchivio, QStringLiteral("mare")).isEmpty());
    }
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), prima);
}

void TestIndiceTesti::fileDanneggiato_data()
{
    QTest::addColumn<bool>("testataIntatta");
    // Garbage over the whole file, the 100-byte SQLite header included, so it is no database at
    // all.
    QTest::newRow("non è un database") << false;
    // The header is kept, so the file opens as a database whose tables are broken.
    QTest::newRow("tabelle danneggiate") << true;
}

void TestIndiceTesti::fileDanneggiato()
{
    QFETCH(bool, testataIntatta);
    {
        IndiceTesti indice(percorso());
        riempi(indice);
    }
    // Garbage over everything but (or including) the 100-byte header.
    const QByteArray dati = guasta(percorso(), [testataIntatta](int k) { return !testataIntatta || k >= 100; });

    IndiceTesti indice(percorso());
    // The index is made anew and usable, with no pages left from the old file.
    QCOMPARE(indice.apertura(), IndiceTesti::Apertura::Ricreato);
    QVERIFY(indice.usabile());
    QCOMPARE(indice.messaggioApertura(), kMessaggioIndiceRicreato);
    QCOMPARE(int(indice.firme(kArchivio).size()), 0);
    // The damaged file is kept aside, as it was.
    QFile messo(percorso() + QStringLiteral(".danneggiato"));
    QVERIFY(messo.open(QIODevice::ReadOnly));
    QCOMPARE(messo.readAll(), dati);
    QVERIFY(indice.scriviPagina(kArchivio, 1, QStringLiteral("di nuovo"), QStringLiteral("1:1")));
    QCOMPARE(posizioni(indice.cerca(kArchivio, QStringLiteral("nuovo"))), QList<int>{1});
}

void TestIndiceTesti::dannoDuranteUso_data()
{
    QTest::addColumn<bool>("scrittura");
    QTest::newRow("scrittura") << true;
    QTest::newRow("ricerca") << false;
}

// The file goes bad under an open index: the next write or search puts it
// aside and makes it anew, says so once, and a write goes into the new file.
void TestIndiceTesti::dannoDuranteUso()
{
    QFETCH(bool, scrittura);
    IndiceTesti indice(percorso());
    riempi(indice);
    // Past the header, and its change counter too, so that the open
    // connection reads the file again instead of what it holds in memory.
    const QByteArray dati = guasta(percorso(), [](int k) { return (k >= 24 && k < 28) || k >= 100; });

    if (scrittura) {
        QVERIFY(indice.scriviPagina(kArchivio, 4, QStringLiteral("Una pagina nuova"), QStringLiteral("4:4")));
    } else {
        // A search on the damaged file finds nothing and reports the recreation through
        // ultimoErrore.
        QVERIFY(indice.cerca(kArchivio, QStringLiteral("citta")).isEmpty());
        QCOMPARE(indice.ultimoErrore(), kMessaggioIndiceRicreato);
    }
    // prendiAvviso gives the notice once, then an empty string.
    QCOMPARE(indice.prendiAvviso(), kMessaggioIndiceRicreato);
    QCOMPARE(indice.prendiAvviso(), QString());
    QVERIFY(indice.usabile());
    QFile messo(percorso() + QStringLiteral(".danneggiato"));
    QVERIFY(messo.open(QIODevice::ReadOnly));
    QCOMPARE(messo.readAll(), dati);
    // The new file holds only what was written after the recreation: page 4 in the write row,
    // nothing in the search row.
    QCOMPARE(int(indice.firme(kArchivio).size()), scrittura ? 1 : 0);
    QCOMPARE(posizioni(indice.cerca(kArchivio, QStringLiteral("nuova"))), scrittura ? QList<int>{4} : QList<int>{});
    // Another opening finds the new file whole.
    IndiceTesti dopo(percorso());
    QCOMPARE(dopo.apertura(), IndiceTesti::Apertura::Aperto);
}

// The first layout of the file, from before pages were kept in the order
// of their positions: opened, its texts left to be read again.
void TestIndiceTesti::primoFormatoRifatto()
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prima"));
        db.setDatabaseName(percorso());
        QVERIFY(db.open());
        QSqlQuery q(db);
        // The first layout by hand: pagine rows whose id matches the rowid of the text in the fts5
        // table testi, with user_version 1.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE pagine (id INTEGER PRIMARY KEY, archivio TEXT NOT NULL, "
                                      "posizione INTEGER NOT NULL, firma TEXT NOT NULL, UNIQUE (archivio, posizione))")));
        QVERIFY(q.exec(QStringLiteral("CREATE VIRTUAL TABLE testi USING fts5(testo)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO pagine VALUES (1, 'Lettere', 1, '1:1')")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO testi (rowid, testo) VALUES (1, 'il mare')")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 1")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("prima"));
    IndiceTesti indice(percorso());
    QCOMPARE(indice.apertura(), IndiceTesti::Apertura::Aperto);
    // The old file opens, but its page is dropped, so its signatures are gone and the texts will
    // be read again.
    QVERIFY(indice.firme(kArchivio).isEmpty());
    riempi(indice);
    // riempi can write position 1 again, and "mare" does not find the old page as a duplicate.
    QCOMPARE(posizioni(indice.cerca(kArchivio, QStringLiteral("mare"))), (QList<int>{1, 3}));
}

// On a real disk filled to the last byte: a small tmpfs, where the machine
// lets the test mount one.
void TestIndiceTesti::discoPieno()
{
    const DiscoPiccolo disco(m_cartella->filePath(QStringLiteral("disco")), 512);
    // Mounting needs rights the machine may not grant; the test is skipped then, not failed.
    if (!disco.montato())
        QSKIP("no permission to mount a small tmpfs here");
    IndiceTesti indice(IndiceTesti::percorsoIn(disco.cartella()));
    riempi(indice);
    // No room for one more byte of the file or of its journal.
    QVERIFY(disco.riempi());
    QString lungo;
    for (int k = 0; k < 20000; ++k)
        lungo += QStringLiteral("parola%1 ").arg(k);
    // Two pages in one call: the long page cannot fit, and the rewrite of page 2 in the same call
    // must not land either.
    QVERIFY(!indice.scriviPagine(kArchivio, {{4, lungo, QStringLiteral("4:4")}, {2, QStringLiteral("x"), QStringLiteral("x")}}));
    QCOMPARE(indice.ultimoErrore(), kMessaggioIndiceDiscoPieno);
    // Nothing of the failed transaction, everything from before.
    QCOMPARE(int(indice.firme(kArchivio).size()), 3);
    // Page 2 keeps riempi's signature, so the failed call changed nothing.
    QCOMPARE(indice.firme(kArchivio).value(2), QStringLiteral("2:2"));
    QCOMPARE(posizioni(indice.cerca(kArchivio, QStringLiteral("citta"))), (QList<int>{1, 2}));
    // No word of the failed page can be found.
    QVERIFY(indice.cerca(kArchivio, QStringLiteral("parola19999")).isEmpty());
}

// A link at the index's name, or at its journal's, is never followed: the
// index is not used and what the link points to stays as it was (or is not
// made at all).
void TestIndiceTesti::collegamento_data()
{
    QTest::addColumn<QString>("resto");
    QTest::addColumn<QString>("bersaglio");
    // No target file is made at all, so the link at the index's name dangles.
    QTest::newRow("indice, collegamento sospeso") << ""
                                                  << "";
    // The target is another SQLite database with its own table and user_version 7.
    QTest::newRow("indice, a un altro database") << ""
                                                 << "database";
    // The link sits at the journal's name and points at a plain file of 4096 bytes.
    QTest::newRow("giornale, a un altro file") << "-journal"
                                               << "file";
}

void TestIndiceTesti::collegamento()
{
    QFETCH(QString, resto);
    QFETCH(QString, bersaglio);
    QTemporaryDir altrove;
    const QString destinazione = altrove.filePath(QStringLiteral("altro.db"));
    if (bersaglio == QLatin1String("database")) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altro"));
        db.setDatabaseName(destinazione);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE conti (voce TEXT)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO conti VALUES ('affitto')")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 7")));
        q.finish();
        db.close();
    } else if (bersaglio == QLatin1String("file")) {
        QFile f(destinazione);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    if (QSqlDatabase::contains(QStringLiteral("altro")))
        QSqlDatabase::removeDatabase(QStringLiteral("altro"));
    QByteArray prima;
    // Stays empty when no target was made.
    if (QFile f(destinazione); f.open(QIODevice::ReadOnly))
        prima = f.readAll();
    // For the journal row the index is made and filled first, so only the journal's name is a
    // link.
    if (!resto.isEmpty()) {
        IndiceTesti indice(percorso());
        riempi(indice);
    }
    // QFile::link makes a symlink at the index's path (or its journal's) pointing at the target.
    QVERIFY(QFile::link(destinazione, percorso() + resto));

    {
        IndiceTesti indice(percorso());
        QCOMPARE(indice.apertura(), IndiceTesti::Apertura::Collegamento);
        QVERIFY(!indice.usabile());
        QCOMPARE(indice.messaggioApertura(), kMessaggioIndiceCollegamento);
        QVERIFY(!indice.scriviPagina(kArchivio, 4, QStringLiteral("il mare d'inverno"), QStringLiteral("4:4")));
        QCOMPARE(indice.ultimoErrore(), kMessaggioIndiceCollegamento);
        QVERIFY(indice.cerca(kArchivio, QStringLiteral("mare")).isEmpty());
    }
    // A dangling link's target still does not exist afterwards: nothing was created through it.
    QCOMPARE(QFileInfo::exists(destinazione), !bersaglio.isEmpty());
    if (!bersaglio.isEmpty()) {
        QFile f(destinazione);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), prima);
    }
    // The link itself is left in place, not replaced by a file.
    QVERIFY(QFileInfo(percorso() + resto).isSymLink());
}

// Another program holds the index's write lock: a write waits for it, and
// gives up with a message that says so when it is held too long.
void TestIndiceTesti::bloccoDiUnAltroProgramma_data()
{
    QTest::addColumn<int>("tenuto");
    QTest::addColumn<int>("attesa");
    QTest::addColumn<bool>("riesce");
    // Held for 800 while the write may wait kAttesaBlocco: the write waits it out and succeeds.
    QTest::newRow("lasciato prima della fine dell'attesa") << 800 << IndiceTesti::kAttesaBlocco << true;
    // Held for 4000 while the write may wait only 400, compared in milliseconds with elapsed()
    // below, so the write gives up.
    QTest::newRow("tenuto oltre l'attesa") << 4000 << 400 << false;
}

void TestIndiceTesti::bloccoDiUnAltroProgramma()
{
    QFETCH(int, tenuto);
    QFETCH(int, attesa);
    QFETCH(bool, riesce);
    IndiceTesti indice(percorso());
    riempi(indice);
    indice.limitaAttesa(attesa);

    QProcess altro;
    // The helper takes "tieni", the index path and how long to hold the lock, and prints "preso"
    // once it holds it.
    altro.start(QStringLiteral(VELMORA_ALTRO_PROGRAMMA),
                {QStringLiteral("tieni"), percorso(), QString::number(tenuto)});
    QVERIFY(altro.waitForReadyRead(30000));
    QCOMPARE(altro.readLine().trimmed(), QByteArray("preso"));
    QElapsedTimer tempo;
    // The timer starts only after the lock is confirmed, so it measures how long the write waited.
    tempo.start();
    // Read first, then written, as a reading of the archive does.
    QCOMPARE(indice.firme(kArchivio).size(), 3);
    const bool scritta = indice.scriviPagina(kArchivio, 4, QStringLiteral("il mare d'inverno"), QStringLiteral("4:4"));
    const qint64 atteso = tempo.elapsed();
    QVERIFY(altro.waitForFinished(30000));
    QCOMPARE(altro.exitCode(), 0);

    QCOMPARE(scritta, riesce);
    if (riesce) {
        // A success must arrive before the wait limit ends.
        QVERIFY2(atteso < attesa, qPrintable(QString::number(atteso)));
        QCOMPARE(posizioni(indice.cerca(kArchivio, QStringLiteral("inverno"))), QList<int>{4});
    } else {
        // A failure must come only after the whole wait has passed.
        QVERIFY2(atteso >= attesa, qPrintable(QString::number(atteso)));
        QCOMPARE(indice.ultimoErrore(), kMessaggioIndiceOccupato);
        QCOMPARE(int(indice.firme(kArchivio).size()), 3);
        // Once the other program has let it go, the write goes through.
        QVERIFY(indice.scriviPagina(kArchivio, 4, QStringLiteral("il mare d'inverno"), QStringLiteral("4:4")));
    }
}

QTEST_GUILESS_MAIN(TestIndiceTesti)
#include "tst_indicetesti.moc"
