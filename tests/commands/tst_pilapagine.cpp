// A stack of pages becoming records through the one path the feeder's
// sheets and the import share: each page its own page number and its own
// incipit, line count and language read from it in the background; a
// record changed meanwhile left as it is; readings that fail counted; one
// summary; and a kill at any moment leaving every record with its scan and
// its reading owed, finished at the next start.
#include "commands/pilapagine.h"
#include "document/documentoarchivio.h"
#include "document/salvataggio.h"
#include "ocr/indicetesti.h"
#include "ocr/schedelette.h"
#include "storage/archiviopagine.h"
#include "storage/fotopagina.h"

#include "support/disco_supporto.h"
#include "support/avanzamento_supporto.h"
#include "support/pagine_supporto.h"
#include "support/supporto.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>

#include <sys/wait.h>

#include <unistd.h>

namespace {

const QString kNome = QStringLiteral("Carteggio Ràdice");

// Page k of the stack: its own opening words and a word no other has.
const QStringList kAnimali = {QStringLiteral("aquila"), QStringLiteral("balena"), QStringLiteral("cavallo")};

QImage paginaDiTesto(int k)
{
    return paginaStampata({QStringLiteral("Carissimo fratello, ti scrivo della %1 che").arg(kAnimali.at(k)),
                           QStringLiteral("abbiamo veduto ieri sera nella piazza del paese."),
                           QStringLiteral("La nostra madre sta bene e ti saluta con affetto.")});
}

ValoriScheda schermo(const QString &pagina)
{
    ValoriScheda v;
    for (int k = 0; k < kCampiDescrittivi; ++k)
        v.testi[size_t(k)] = QStringLiteral("campo %1").arg(k + 1);
    v.testi[size_t(Campo::PagNum)] = pagina;
    // Those of the record on screen: never another page's.
    v.testi[size_t(Campo::Incipit)] = QStringLiteral("Incipit della scheda sullo schermo");
    v.testi[size_t(Campo::RigheNum)] = QStringLiteral("99");
    v.testi[size_t(Campo::Lingua)] = QStringLiteral("Latino");
    v.allegati.nomi[0] = QStringLiteral("busta.jpg");
    return v;
}

// The pages of a list, one at a time, with the names of those skipped.
class PagineInMemoria : public SorgentePagine
{
public:
    explicit PagineInMemoria(QList<QImage> pagine, QStringList saltate = {})
        : m_pagine(std::move(pagine))
        , m_saltate(std::move(saltate))
    {
    }
    std::optional<PaginaInArrivo> prossima() override
    {
        if (m_pagine.isEmpty())
            return std::nullopt;
        return PaginaInArrivo{QByteArray(), m_pagine.takeFirst(), QStringLiteral("pagina")};
    }
    QStringList saltate() const override { return m_saltate; }

private:
    QList<QImage> m_pagine;
    QStringList m_saltate;
};

QImage paginaBianca()
{
    QImage p(64, 64, QImage::Format_RGB32);
    p.fill(Qt::white);
    return p;
}

} // namespace

class TestPilaPagine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // First: the killed processes are forked before this one has ever run
    // the text recognition.
    void uccisoDuranteLaPila_data();
    void uccisoDuranteLaPila();
    void numeroPagina_data();
    void numeroPagina();
    void ogniPaginaLaSuaLettura();
    void letturaSenzaDati();
    void attesaRifiutata();
    void riepilogo_data();
    void riepilogo();

private:
    QString cartella() const { return m_dir->path() + QLatin1Char('/'); }
    QString archivio() const { return cartella() + kNome + QStringLiteral(".kpx"); }
    QString scansione(int n) const { return percorsoFotoPagina(cartella(), kNome, QString::number(n)); }
    PilaPagine::Archivio dove() const { return {cartella(), archivio(), kNome}; }
    TSchedaPagina scheda(int n) const
    {
        TArchivioPagine a;
        a.ApriArchivio(archivio(), TArchivioPagine::Accesso::Lettura);
        return a.LeggiScheda(n);
    }
    int conta() const
    {
        TArchivioPagine a;
        a.ApriArchivio(archivio(), TArchivioPagine::Accesso::Lettura);
        return a.ContaSchede();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPilaPagine::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // One record already there: the stack goes after it.
    TArchivioPagine a;
    a.ApriArchivio(archivio());
    a.AggiungiScheda(componiScheda(schermo(QStringLiteral("1"))));
}

void TestPilaPagine::numeroPagina_data()
{
    QTest::addColumn<QString>("schermo");
    QTest::addColumn<QStringList>("attesi");
    QTest::newRow("numero") << "5" << QStringList{"5", "6", "7"};
    QTest::newRow("vuoto") << "" << QStringList{"", "", ""};
    QTest::newRow("recto") << "12r" << QStringList{"12r", "12r", "12r"};
    QTest::newRow("romano") << "XII" << QStringList{"XII", "XII", "XII"};
    QTest::newRow("zeri davanti") << "008" << QStringList{"008", "009", "010"};
    QTest::newRow("oltre il campo") << "99999999999999999999" << QStringList(3, "99999999999999999999");
}

// Stored without reading: the page number as the list says, the other
// fields the screen's as Duplica keeps them, the three page fields empty.
void TestPilaPagine::numeroPagina()
{
    QFETCH(QString, schermo);
    QFETCH(QStringList, attesi);
    const ValoriScheda valori = ::schermo(schermo);
    PilaPagine pila(dove(), valori, false);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(pila.archivia({QByteArray(), paginaBianca(), QString()}).posizione, 2 + k);
    QVERIFY(!pila.inCorso());
    for (int k = 0; k < 3; ++k) {
        const TSchedaPagina s = scheda(2 + k);
        QCOMPARE(leggiCampo(s, Campo::PagNum), attesi.at(k));
        QCOMPARE(leggiCampo(s, Campo::Titolo), QStringLiteral("campo 1"));
        QCOMPARE(leggiCampo(s, Campo::Note), QStringLiteral("campo 21"));
        QCOMPARE(leggiCampo(s, Campo::File01), QString());
        for (Campo c : {Campo::Incipit, Campo::RigheNum, Campo::Lingua})
            QCOMPARE(leggiCampo(s, c), QString());
        QVERIFY(QFile::exists(scansione(2 + k)));
    }
    QVERIFY(LettureSospese(cartella()).elenco(kNome).isEmpty());
}

// Three pages of text: each record carries the incipit, line count and
// language of its own page, and its text is in the index under its
// position. The second record, written by another program while its page
// was being read, keeps what that program wrote.
void TestPilaPagine::ogniPaginaLaSuaLettura()
{
    PilaPagine pila(dove(), schermo(QStringLiteral("5")), true);
    QCOMPARE(pila.archivia({QByteArray(), paginaDiTesto(0), QString()}).posizione, 2);
    QCOMPARE(pila.archivia({QByteArray(), paginaDiTesto(1), QString()}).posizione, 3);
    // Its reading cannot have been written yet: that happens in the event
    // loop, which the stack has not run.
    TSchedaPagina altrove = scheda(3);
    impostaCampo(altrove, Campo::Titolo, QStringLiteral("Scritto da un altro programma"));
    {
        TArchivioPagine a;
        a.ApriArchivio(archivio());
        a.ScriviScheda(3, altrove);
    }
    QCOMPARE(pila.archivia({QByteArray(), paginaDiTesto(2), QString()}).posizione, 4);
    pila.attendi();
    QCOMPARE(pila.riepilogo().lettureFallite, 0);
    QCOMPARE(pila.messaggio(), QString());

    IndiceTesti indice(IndiceTesti::percorsoIn(cartella()));
    for (int k = 0; k < 3; ++k) {
        const int n = 2 + k;
        const TSchedaPagina s = scheda(n);
        QCOMPARE(leggiCampo(s, Campo::PagNum), QString::number(5 + k));
        const QVector<IndiceTesti::Trovata> trovate = indice.cerca(kNome, kAnimali.at(k));
        QCOMPARE(trovate.size(), 1);
        QCOMPARE(trovate.first().posizione, n);
        if (n == 3) {
            QVERIFY(std::memcmp(&s, &altrove, sizeof s) == 0);
            continue;
        }
        const QString incipit = leggiCampo(s, Campo::Incipit);
        QVERIFY2(incipit.startsWith(QStringLiteral("Carissimo fratello, ti scrivo della ") + kAnimali.at(k)),
                 qPrintable(incipit));
        QCOMPARE(leggiCampo(s, Campo::RigheNum), QStringLiteral("3"));
        QCOMPARE(leggiCampo(s, Campo::Lingua), QStringLiteral("Italiano"));
    }
    QVERIFY(LettureSospese(cartella()).elenco(kNome).isEmpty());
}

// Without the language data every reading fails: the records are stored
// all the same with the three fields empty, the stack says how many and
// why.
void TestPilaPagine::letturaSenzaDati()
{
    QTemporaryDir vuota;
    PilaPagine pila(dove(), schermo(QStringLiteral("1")), true, chiamateDiSistema(), vuota.path());
    for (int k = 0; k < 2; ++k)
        QCOMPARE(pila.archivia({QByteArray(), paginaDiTesto(k), QString()}).posizione, 2 + k);
    pila.attendi();
    QCOMPARE(pila.riepilogo().archiviate, 2);
    QCOMPARE(pila.riepilogo().lettureFallite, 2);
    QVERIFY(!pila.messaggio().isEmpty());
    for (int n = 2; n <= 3; ++n)
        QCOMPARE(leggiCampo(scheda(n), Campo::Incipit), QString());
    QVERIFY(testoRiepilogoPila(pila.riepilogo(), true).contains(QStringLiteral("Il testo di 2 pagine")));
}

// The user will not wait for the readings: those not ended stop, their
// records stay stored with their scans and the three fields empty, owed a
// reading that the next opening finishes.
void TestPilaPagine::attesaRifiutata()
{
    PilaPagine pila(dove(), schermo(QStringLiteral("1")), true);
    for (int k = 0; k < 2; ++k)
        QCOMPARE(pila.archivia({QByteArray(), paginaDiTesto(k), QString()}).posizione, 2 + k);
    pila.attendi([](int) { return false; });
    QVERIFY(!pila.inCorso());
    QCOMPARE(pila.riepilogo().lettureFallite, 0);
    QVector<int> vuote;
    for (int n = 2; n <= 3; ++n)
        if (leggiCampo(scheda(n), Campo::Incipit).isEmpty())
            vuote << n;
    QCOMPARE(pila.riepilogo().lettureRimandate, int(vuote.size()));
    QCOMPARE(LettureSospese(cartella()).elenco(kNome), vuote);
    if (!vuote.isEmpty())
        QVERIFY(testoRiepilogoPila(pila.riepilogo(), true).contains(QStringLiteral("prossima apertura")));

    PilaPagine ripresa(dove(), ValoriScheda(), true);
    ripresa.riprendi(vuote);
    ripresa.attendi();
    for (int n = 2; n <= 3; ++n)
        QVERIFY(leggiCampo(scheda(n), Campo::Incipit).contains(kAnimali.at(n - 2)));
    QVERIFY(LettureSospese(cartella()).elenco(kNome).isEmpty());
}

void TestPilaPagine::riepilogo_data()
{
    QTest::addColumn<bool>("annulla");
    QTest::newRow("tutte") << false;
    // Annulla lands at one of the first steps: the page in progress is
    // stored whole, text included, and nothing after it.
    QTest::newRow("annullata") << true;
}

// From a source, through the editor's document: one message at the end,
// also after Annulla, saying what was stored, where, and what was skipped.
void TestPilaPagine::riepilogo()
{
    QFETCH(bool, annulla);
    DocumentoArchivio documento(cartella());
    documento.apri(archivio(), kNome);
    documento.impostaValoriSchermo(schermo(QStringLiteral("5")));
    PagineInMemoria sorgente({paginaDiTesto(0), paginaDiTesto(1), paginaDiTesto(2)},
                             {QStringLiteral("appunti.odt: formato non riconosciuto")});
    RegistroMessaggi messaggi;
    contestoDiProva().impostaAttesaLavoroLungo(annulla ? 0 : 500);
    std::unique_ptr<AnnullaAvanzamento> annullatore;
    if (annulla)
        annullatore = std::make_unique<AnnullaAvanzamento>(1);
    const RiepilogoPila r = archiviaPagine(documento, contestoDiProva(), nullptr, sorgente, true);
    annullatore.reset();
    contestoDiProva().impostaAttesaLavoroLungo(500);

    QCOMPARE(r.annullata, annulla);
    if (annulla)
        QVERIFY(r.archiviate >= 1 && r.archiviate < 3);
    else
        QCOMPARE(r.archiviate, 3);
    QCOMPARE(r.prima, std::optional<int>(2));
    QCOMPARE(r.ultima, std::optional<int>(1 + r.archiviate));
    QCOMPARE(r.lettureFallite, 0);
    QCOMPARE(r.lettureRimandate, 0);
    QCOMPARE(conta(), 1 + r.archiviate);
    QCOMPARE(messaggi.testi().size(), 1);
    const QString testo = messaggi.testi().at(0);
    QCOMPARE(messaggi.messaggi().at(0).tipo, TipoMessaggio::Informazione);
    QVERIFY2(testo.contains(r.archiviate == 1
                                ? QStringLiteral("1 pagina inserita in archivio come scheda 2.")
                                : QStringLiteral("%1 pagine inserite in archivio, dalla scheda 2 alla %2.")
                                      .arg(r.archiviate)
                                      .arg(1 + r.archiviate)),
             qPrintable(testo));
    QVERIFY2(testo.contains(QStringLiteral("appunti.odt: formato non riconosciuto")), qPrintable(testo));
    QCOMPARE(testo.contains(QStringLiteral("annullata")), annulla);
    // The last page stored is whole: its text read and in its record.
    QVERIFY(leggiCampo(scheda(1 + r.archiviate), Campo::Incipit).startsWith(QStringLiteral("Carissimo")));
}

void TestPilaPagine::uccisoDuranteLaPila_data()
{
    QTest::addColumn<int>("sincronizzazione");
    // Each page syncs three times through the calls given: its scan, the
    // folder once the scan has its name, the mark of its owed reading
    // (the record is synced by the archive). Two pages' worth and more.
    for (int k = 1; k <= 7; ++k)
        QTest::addRow("ucciso alla sincronizzazione %d", k) << k;
}

// A program killed at any moment of a stack leaves every record with its
// scan; the readings it cut off are finished at the next start, filling
// the records' empty fields and the index.
void TestPilaPagine::uccisoDuranteLaPila()
{
    QFETCH(int, sincronizzazione);
    const pid_t figlio = ::fork();
    QVERIFY(figlio >= 0);
    if (figlio == 0) {
        const ChiamateDisco c = chiamateCheUccidonoAlla(sincronizzazione);
        // No language data here: the readings never end in this process,
        // as when it is killed while they run.
        QTemporaryDir vuota;
        PilaPagine pila(dove(), schermo(QStringLiteral("1")), true, c, vuota.path());
        for (int k = 0; k < 3; ++k)
            pila.archivia({QByteArray(), paginaDiTesto(k), QString()});
        ::raise(SIGKILL);
    }
    int stato = 0;
    QCOMPARE(::waitpid(figlio, &stato, 0), figlio);
    QVERIFY(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL);

    const int schede = conta();
    for (int n = 2; n <= schede; ++n)
        QVERIFY2(QImage(scansione(n)).size() == paginaDiTesto(n - 2).size(),
                 qPrintable(QStringLiteral("record %1 has no scan").arg(n)));
    const QVector<int> sospese = LettureSospese(cartella()).elenco(kNome);
    for (int n = 2; n <= schede; ++n)
        QVERIFY2(sospese.contains(n), qPrintable(QStringLiteral("record %1 is not owed its reading").arg(n)));

    // The next start.
    PilaPagine ripresa(dove(), ValoriScheda(), true);
    ripresa.riprendi(sospese);
    ripresa.attendi();
    IndiceTesti indice(IndiceTesti::percorsoIn(cartella()));
    for (int n = 2; n <= schede; ++n) {
        QVERIFY(leggiCampo(scheda(n), Campo::Incipit).contains(kAnimali.at(n - 2)));
        QCOMPARE(indice.cerca(kNome, kAnimali.at(n - 2)).value(0).posizione, n);
    }
    QVERIFY(LettureSospese(cartella()).elenco(kNome).isEmpty());
}

QTEST_MAIN(TestPilaPagine)
#include "tst_pilapagine.moc"
