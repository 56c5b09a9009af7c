/*
 * Checks the help texts that testoGuida, testoUnito and unisciParagrafi give for each
 * ArgomentoGuida: each topic's title, the words each paragraph opens with, the shape of its prose,
 * and how the paragraphs are joined. The expected openers are kept as string lists, and the data
 * slots put them together per topic. Helpers outside the class slice the overview's openers and
 * count sentences. Other slots check that the create and open topics share one text, that certain
 * paragraphs are a single sentence, the chapter order, and that the editor topic spells each
 * language name exactly as linguaDiTesto returns it.
 */
#include "home/testiguida.h"
#include "ocr/letturatesto.h"

#include <QRegularExpression>

#include <algorithm>
#include <QTest>

namespace {

// The opening words every paragraph must start with, as the users of the
// program know them.
const QStringList kAperturePanoramica{
    QStringLiteral("Velmora è un software studiato per una gestione efficiente e dettagliata delle pagine dei "
                   "propri documenti cartacei."),
    QStringLiteral("In un mondo sempre più digitale, la quantità di documenti cartacei che accumuliamo può "
                   "diventare una vera e propria sfida."),
    QStringLiteral("La schermata di partenza del software dà accesso a due ambienti di lavoro"),
    QStringLiteral("Il fatto che tutti i file degli archivi sono posizionati nella cartella di installazione del "
                   "programma"),
    QStringLiteral("Per generare il file di un nuovo documento bisogna fare clic sul pulsante Crea nuovo documento"),
    QStringLiteral("Quando si crea un nuovo documento si genera un file di archivio nella cartella del programma "
                   "caratterizzato dall'estensione KPX."),
    QStringLiteral("Una volta indicato il nome del documento nell'apposita casella di testo"),
    QStringLiteral("L'icona del cestino consente di eliminare il file del documento selezionato."),
    QStringLiteral("L'app per la gestione delle pagine del documento consente di creare un numero illimitato di "
                   "schede"),
    QStringLiteral("Per compilare una nuova scheda, bisogna fare clic sul pulsante Nuovo (icona del foglio bianco)"),
    QStringLiteral("Di ogni pagina del documento è possibile indicare il titolo, il codice univoco, l'autore"),
    QStringLiteral("Se si desidera creare una nuova scheda conservando il contenuto di tutti i campi di testo di "
                   "una pagina già archiviata"),
    QStringLiteral("Per arricchire ulteriormente le informazioni associate a ogni pagina"),
    QStringLiteral("Velmora è dotato di una potente funzione di ricerca"),
    QStringLiteral("Per un'analisi più dettagliata, si può effettuare lo zoom sulla foto della pagina "
                   "scansionata."),
    QStringLiteral("La funzione Slide Show consente di visualizzare in sequenza le foto scansionate delle pagine "
                   "del documento."),
    QStringLiteral("Prima di stampare, si può visualizzare un'anteprima di stampa della singola pagina"),
    QStringLiteral("Per una maggiore flessibilità e integrazione con altri software"),
    QStringLiteral("Per aiutare a mantenere l'organizzazione e a completare il lavoro"),
    QStringLiteral("Velmora può essere usato anche in una rete locale se si ha necessità di condividere gli "
                   "archivi fra più postazioni di lavoro."),
    QStringLiteral("L'accesso all'app è protetto da una password aggiornabile dall'utente che può essere cambiata "
                   "tutte le volte che si desidera."),
    QStringLiteral("Il software può essere utilizzato anche su chiavetta USB."),
    QStringLiteral("In un mondo sempre più digitale, la quantità di documenti cartacei che accumuliamo può "
                   "diventare una vera e propria sfida."),
};

// Openers of the export topic's three paragraphs; the third must also be exactly one sentence
// (paragrafiDiUnaFrase, index 2).
const QStringList kApertureEsportazione{
    QStringLiteral("Il pulsante Esporta archivio consente di esportare le schede descrittive delle pagine del "
                   "documento (ad eccezione delle scansioni fotografiche) in un foglio di lavoro di Excel"),
    QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di "
                   "Excel."),
    QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome "
                   "qualsiasi."),
};

// Openers of the keyboard paragraphs, which follow overview openers 9 to 18 in the editor topic.
const QStringList kApertureTastiera{
    QStringLiteral("In cima alla schermata la barra dei menu raccoglie tutti i comandi, anche quelli che non hanno "
                   "un pulsante."),
    QStringLiteral("I comandi principali si eseguono anche dalla tastiera, senza lasciare i campi di testo:"),
    QStringLiteral("Le modifiche non vanno mai perse senza avviso."),
};

// Ends with a colon rather than a period, so frasi finds no sentence in it and its paragraph must
// run more than 20 characters past it.
const QString kAperturaScanner =
    QStringLiteral("Le pagine si possono acquisire anche direttamente dallo scanner, senza passare da un altro "
                   "programma:");

const QString kAperturaImporta = QStringLiteral("Le pagine già digitalizzate entrano in archivio tutte insieme:");

// Expected second sentence of the paragraph opening "Per una maggiore flessibilità" in the
// launcher's topic.
const QString kEsportazioneAvvio = QStringLiteral(
    "Questa funzionalità permette di analizzare e gestire i dati delle schede al di fuori dell'applicazione.");
// The same sentence in the editor's topic, worded in the second person; the two must not be
// swapped.
const QString kEsportazioneEditor = QStringLiteral(
    "Questa funzionalità ti permette di analizzare e gestire i dati delle tue schede al di fuori "
    "dell'applicazione.");

// Picks overview openers by 1-based, inclusive position; tratto(3, 8) is mid(2, 6), the six
// entries from the third to the eighth.
QStringList tratto(int primo, int ultimo)
{
    return kAperturePanoramica.mid(primo - 1, ultimo - primo + 1);
}

// Counts sentence ends: a '.', '!' or '?' followed by whitespace or the end of the text. "Uno.
// Due." gives 2, and "Uno... due." gives 2 because only the last dot of the run has a space after
// it.
int frasi(const QString &paragrafo)
{
    // Static, so the pattern is compiled once and reused by every call.
    static const QRegularExpression fine(QStringLiteral("[.!?](\\s|$)"));
    return int(paragrafo.count(fine));
}

} // namespace

// Closes the create and open topics, after the six paragraphs they share with the overview.
const QString kAperturaTastiArchivi = QStringLiteral("In queste finestre il tasto Esc equivale al pulsante Annulla.");
const QString kAperturaViste = QStringLiteral("Nella finestra dello zoom il pulsante Dimensioni reali (100 %)");

// Openers of the paragraphs on the pages' text commands, placed in the editor topic after the
// scanner and import paragraphs.
const QStringList kApertureTesto = {
    QStringLiteral("Le pagine possono leggersi da sole."),
    QStringLiteral("«Riconosci il testo di tutte le pagine dell'archivio» (Ctrl+Maiusc+R)"),
    QStringLiteral("«Cerca nel testo delle pagine...» (Ctrl+Maiusc+F)"),
    QStringLiteral("«Esporta PDF ricercabile...» (Ctrl+Maiusc+E)"),
};

const QString kAperturaSfoglia = QStringLiteral("«Sfoglia le pagine...» (Ctrl+Maiusc+G)");

class TestTestiGuida : public QObject
{
    Q_OBJECT

private slots:
    void argomenti_data();
    void argomenti();
    void unione_data();
    void unione();
    void archiviCondividonoUnArgomento();
    void paragrafiDiUnaFrase_data();
    void paragrafiDiUnaFrase();
    void primoAccesso();
    void capitoli();
    void lingueComeLeScriveLaLettura();
};

// One row per topic: title, every opener in order, and the expected second sentence of the export
// paragraph, left empty for topics that must not have one.
void TestTestiGuida::argomenti_data()
{
    QTest::addColumn<ArgomentoGuida>("argomento");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QStringList>("aperture");
    QTest::addColumn<QString>("esportazione");

    // The launcher uses all 23 overview openers; the 18th opens the export paragraph, hence its
    // expected sentence.
    QTest::newRow("avvio") << ArgomentoGuida::Avvio << "Uno sguardo a Velmora" << tratto(1, 23)
                           << kEsportazioneAvvio;
    // Create and open take identical rows, since they are meant to show the same text.
    QTest::newRow("crea") << ArgomentoGuida::CreaCatalogo << "Creazione e apertura documenti"
                          << tratto(3, 8) + QStringList{kAperturaTastiArchivi} << QString();
    QTest::newRow("apri") << ArgomentoGuida::ApriCatalogo << "Creazione e apertura documenti"
                          << tratto(3, 8) + QStringList{kAperturaTastiArchivi} << QString();
    // The editor's topic goes on with its keys and the commands on the pages' text.
    QTest::newRow("documenti") << ArgomentoGuida::Documenti << "Gestione pagine documento"
                               << tratto(9, 18) + kApertureTastiera + QStringList{kAperturaScanner, kAperturaImporta}
                   + kApertureTesto + QStringList{kAperturaViste, kAperturaSfoglia}
                               << kEsportazioneEditor;
    // None of these openers starts with "Per una maggiore flessibilità", so this topic must have
    // no export paragraph.
    QTest::newRow("esportazione") << ArgomentoGuida::Esportazione
                                  << "Esportazione archivio pagine documento in Excel" << kApertureEsportazione
                                  << QString();
}

// Each paragraph starts with its opening words and goes on with more than
// them, in clean single-paragraph prose; the export paragraph carries the
// wording of its opener as its second sentence.
void TestTestiGuida::argomenti()
{
    QFETCH(ArgomentoGuida, argomento);
    QFETCH(QString, titolo);
    QFETCH(QStringList, aperture);
    QFETCH(QString, esportazione);

    const TestoGuida t = testoGuida(argomento);
    QCOMPARE(t.titolo, titolo);
    // Equal counts: a topic may have neither extra nor missing paragraphs.
    QCOMPARE(t.paragrafi.size(), aperture.size());
    for (int i = 0; i < aperture.size(); ++i) {
        const QString &p = t.paragrafi.at(i);
        QVERIFY2(p.startsWith(aperture.at(i)), qPrintable(p));
        // A paragraph must run more than 20 characters past its opener, unless the opener is
        // already exactly one sentence and may stand alone.
        QVERIFY2(p.size() > aperture.at(i).size() + 20 || frasi(aperture.at(i)) == 1, qPrintable(p));
        QVERIFY2(p.endsWith(u'.'), qPrintable(p));
        QCOMPARE(p.trimmed(), p);
        // No line breaks or double spaces inside a paragraph, since unione splits the joined text
        // on CRLF pairs to get the paragraphs back.
        QVERIFY2(!p.contains(u'\n') && !p.contains(u'\r') && !p.contains(QStringLiteral("  ")), qPrintable(p));
        QVERIFY2(!p.contains(u'"'), qPrintable(p));
        // Case-insensitive, so the archive extension may appear as a word ("estensione KPX.") but
        // never with a leading dot.
        QVERIFY2(!p.contains(QStringLiteral(".kpx"), Qt::CaseInsensitive), qPrintable(p));
    }
    // Exactly one export paragraph where a sentence is expected, none otherwise.
    const int esportazioni = int(std::count_if(t.paragrafi.cbegin(), t.paragrafi.cend(), [](const QString &p) {
        return p.startsWith(QStringLiteral("Per una maggiore flessibilità"));
    }));
    QCOMPARE(esportazioni, esportazione.isEmpty() ? 0 : 1);
    for (const QString &p : t.paragrafi) {
        if (!p.startsWith(QStringLiteral("Per una maggiore flessibilità")))
            continue;
        // The opener has no period, so parti[0] runs through the first sentence and parti[1] is
        // the second without its period, which 176 adds back; at least three parts means a third
        // sentence follows.
        QStringList parti = p.split(QStringLiteral(". "));
        QVERIFY(parti.size() >= 3);
        QCOMPARE(parti.at(1) + u'.', esportazione);
    }
}

// ApriCatalogo is left out; archiviCondividonoUnArgomento already proves its text equal to
// CreaCatalogo's.
void TestTestiGuida::unione_data()
{
    QTest::addColumn<ArgomentoGuida>("argomento");
    QTest::newRow("avvio") << ArgomentoGuida::Avvio;
    QTest::newRow("crea") << ArgomentoGuida::CreaCatalogo;
    QTest::newRow("documenti") << ArgomentoGuida::Documenti;
    QTest::newRow("esportazione") << ArgomentoGuida::Esportazione;
}

// One empty line between paragraphs, nothing before the first or after the
// last, and the text splits back into exactly the paragraphs.
void TestTestiGuida::unione()
{
    QFETCH(ArgomentoGuida, argomento);
    const QStringList paragrafi = testoGuida(argomento).paragrafi;
    const QString testo = testoUnito(argomento);
    QVERIFY(testo.startsWith(paragrafi.first()));
    QVERIFY(testo.endsWith(paragrafi.last()));
    // Splitting on CRLF pairs restores the list only because argomenti forbids line breaks inside
    // paragraphs.
    QCOMPARE(testo.split(QStringLiteral("\r\n\r\n")), paragrafi);
    // Two CRLFs per gap and no others: four paragraphs give 6.
    QCOMPARE(int(testo.count(QStringLiteral("\r\n"))), 2 * (paragrafi.size() - 1));
    // A single paragraph comes back unchanged, with no separator.
    QCOMPARE(unisciParagrafi(QStringList{QStringLiteral("Uno.")}), QStringLiteral("Uno."));
}

void TestTestiGuida::archiviCondividonoUnArgomento()
{
    const TestoGuida crea = testoGuida(ArgomentoGuida::CreaCatalogo);
    const TestoGuida apri = testoGuida(ArgomentoGuida::ApriCatalogo);
    QCOMPARE(crea.titolo, apri.titolo);
    // The paragraphs must match as well as the titles, so each window can show either topic.
    QCOMPARE(crea.paragrafi, apri.paragrafi);
    // The same words in the launcher's overview, then the windows' keys.
    QCOMPARE(testoGuida(ArgomentoGuida::Avvio).paragrafi.mid(2, 6), crea.paragrafi.mid(0, 6));
}

// Indices are 0-based: the launcher's 20th paragraph (local network) and the export topic's third
// (saving the sheet).
void TestTestiGuida::paragrafiDiUnaFrase_data()
{
    QTest::addColumn<ArgomentoGuida>("argomento");
    QTest::addColumn<int>("indice");
    QTest::newRow("rete locale") << ArgomentoGuida::Avvio << 19;
    QTest::newRow("salvataggio del foglio") << ArgomentoGuida::Esportazione << 2;
}

void TestTestiGuida::paragrafiDiUnaFrase()
{
    QFETCH(ArgomentoGuida, argomento);
    QFETCH(int, indice);
    const QString p = testoGuida(argomento).paragrafi.at(indice);
    QCOMPARE(frasi(p), 1);
}

void TestTestiGuida::primoAccesso()
{
    // The launcher's 21st paragraph, on the password; the word checked must follow a space, never
    // a straight double quote.
    const QString p = testoGuida(ArgomentoGuida::Avvio).paragrafi.at(20);
    QVERIFY(p.contains(QStringLiteral(" primaveralunga")));
    QVERIFY(!p.contains(QStringLiteral("\"primaveralunga")));
}

// capitoliGuida must list exactly four topics, in this order; create and open share a title, so
// either may stand for the second.
void TestTestiGuida::capitoli()
{
    QStringList titoli;
    for (ArgomentoGuida a : capitoliGuida())
        titoli.append(testoGuida(a).titolo);
    QCOMPARE(titoli, (QStringList{"Uno sguardo a Velmora", "Creazione e apertura documenti",
                                  "Gestione pagine documento",
                                  "Esportazione archivio pagine documento in Excel"}));
}

// QTEST_MAIN creates the test object and runs every slot; the slot defined below only has to be
// declared in the class, so its definition may follow.
QTEST_MAIN(TestTestiGuida)
// The editor's topic names each language as the reading writes it into
// the Lingua field, and in no other spelling.
void TestTestiGuida::lingueComeLeScriveLaLettura()
{
    // Searches the editor topic as one joined text, so a name counts wherever it appears.
    const QString guida = testoUnito(ArgomentoGuida::Documenti);
    const QStringList pagine = {
        QStringLiteral("Il treno per la città partì alle sei e della valle non restò che il ricordo di una casa."),
        QStringLiteral(
            "Est enim in Gallia locus ad quem qui venit cum amicis et ut ab urbe discedat, quod esse sunt atque."),
        QStringLiteral("The house was quiet and the garden was full of the light that comes with the evening."),
    };
    // The three pages are in Italian, Latin and English prose.
    for (const QString &pagina : pagine) {
        const QString lingua = linguaDiTesto(pagina);
        QVERIFY2(!lingua.isEmpty(), qPrintable(pagina));
        QVERIFY2(guida.contains(lingua), qPrintable(lingua));
        // The lowercase spelling must be absent, so a name that is already all lowercase fails
        // here, because the guide contains it; each name must carry a capital.
        QVERIFY2(!guida.contains(lingua.toLower()), qPrintable(lingua.toLower()));
    }
}

#include "tst_testiguida.moc"
