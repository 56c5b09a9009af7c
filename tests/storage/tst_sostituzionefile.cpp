/*
 * Checks that each of the program's writers replaces its file whole or leaves the old one.
 * FileDelProgramma lays out one file per writer in a temporary program folder. It runs a chosen
 * writer through the ChiamateDisco it is given. chiamateGuaste swaps in a failing write or sync,
 * and RegistroDisco swaps in recording ones so the order of writes, syncs and rename can be
 * checked. Other tests call sostituisciFile, nomeProvvisorio and rimuoviProvvisoriAbbandonati
 * directly for content, permissions, planted links, long names and start-up cleanup. The fault
 * hooks keep their state in globals and in one active registry, so only one replacement may run
 * through them at a time.
 */
#include "access/fileini.h"
#include "access/passwordmemorizzata.h"
#include "printing/stampareport.h"
#include "home/manuale.h"
#include "output/fileesportazione.h"
#include "report/report.h"
#include "storage/allegati.h"
#include "storage/fotopagina.h"
#include "storage/sostituzionefile.h"

#include "support/disco_supporto.h"
#include "support/immagini_supporto.h"
#include "support/percorsi_supporto.h"
#include "support/stampa_supporto.h"
#include "support/supporto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <unistd.h>

namespace {

// The files the program replaces in place.
enum class Scrittore { Password, Foto, Allegato, Manuale, Esportazione, Stampa };

// Ways a disk lets a write down.
enum class Guasto {
    DiscoPienoAMeta,   // the first bytes go, then ENOSPC
    DiscoPienoSubito,  // ENOSPC from the first byte
    NessunByte,        // write() takes nothing and says nothing
    SincronizzazioneFallita,
};

// Bytes the fake disk still takes. chiamateGuaste sets it and scriviFinoAlResto spends it, so each
// test row starts from the value its failure sets.
qint64 g_resto = 0;

// Passes through at most g_resto bytes, then fails like a full disk. Example: with 10 left, a
// 50-byte write puts down 10 bytes and returns 10, and the next call finds 0 and fails with
// ENOSPC.
ssize_t scriviFinoAlResto(int d, const void *dati, size_t quanti)
{
    if (g_resto <= 0) {
        errno = ENOSPC;
        return -1;
    }
    // Cut to what is left, so the real write stops exactly where the disk fills.
    const size_t parte = qMin<size_t>(quanti, size_t(g_resto));
    g_resto -= qint64(parte);
    return ::write(d, dati, parte);
}

// Reports zero bytes taken and sets no errno; the test expects the writer to report this as a
// failure all the same.
ssize_t scriviNulla(int, const void *, size_t)
{
    return 0;
}

// Fails with EIO after every write went through, so the new data is complete but not known to be
// on disk.
int sincronizzaConErrore(int)
{
    errno = EIO;
    return -1;
}

// The system's calls with one of them failing.
ChiamateDisco chiamateGuaste(Guasto guasto)
{
    // Starts from the real calls, so that only the one hook the failure names is replaced.
    ChiamateDisco c = chiamateDiSistema();
    switch (guasto) {
    case Guasto::DiscoPienoAMeta:
        // Ten bytes go through before ENOSPC, so a partly written new file exists when the failure
        // hits.
        g_resto = 10;
        c.scrivi = &scriviFinoAlResto;
        break;
    case Guasto::DiscoPienoSubito:
        // Nothing goes through: the very first write fails.
        g_resto = 0;
        c.scrivi = &scriviFinoAlResto;
        break;
    case Guasto::NessunByte:
        c.scrivi = &scriviNulla;
        break;
    case Guasto::SincronizzazioneFallita:
        c.sincronizza = &sincronizzaConErrore;
        break;
    }
    return c;
}

// Records the disk calls of one replacement made through chiamate() and
// what the path holds at each: whether the new file already stands at the
// path (it got there by the rename) and which file or folder a sync is for.
class RegistroDisco
{
public:
    // Keeps the path and its folder as encoded bytes for stat(). Registers itself as the one
    // instance the static hooks reach, so the hooks from chiamate() may only run while this object
    // lives.
    explicit RegistroDisco(const QString &percorso)
        : m_percorso(QFile::encodeName(percorso))
        , m_cartella(QFile::encodeName(QFileInfo(percorso).absolutePath()))
    {
        s_attivo = this;
    }
    // Clears the active instance.
    ~RegistroDisco() { s_attivo = nullptr; }

    // The system's calls with writes and syncs recorded here while this
    // lives.
    static ChiamateDisco chiamate()
    {
        // Only write and sync are wrapped. Every other call stays the system's, rename included,
        // and guardaPercorso notices the rename by inode.
        ChiamateDisco c = chiamateDiSistema();
        c.scrivi = &scrivi;
        c.sincronizza = &sincronizza;
        return c;
    }

    // The steps seen, a rename made after the last call included.
    QStringList passi()
    {
        // A rename made after the last write or sync is only seen here, because the hooks look at
        // the path before they act.
        guardaPercorso();
        return m_passi;
    }

private:
    static ssize_t scrivi(int d, const void *dati, size_t quanti)
    {
        RegistroDisco &r = *s_attivo;
        // Checks the path first, so a rename made since the previous call is logged before this
        // write.
        r.guardaPercorso();
        struct stat info {
        };
        ::fstat(d, &info);
        // The first file written is taken to be the new file, and its inode tells it apart from
        // anything written later.
        if (r.m_nuovo == 0)
            r.m_nuovo = info.st_ino;
        r.annota(info.st_ino == r.m_nuovo ? "scrive il file nuovo" : "scrive un altro file");
        return ::write(d, dati, quanti);
    }

    static int sincronizza(int d)
    {
        RegistroDisco &r = *s_attivo;
        r.guardaPercorso();
        struct stat info {
        }, cartella{};
        ::fstat(d, &info);
        // A directory sync counts as the file's own folder only when both inode and device match
        // what stat() finds for the folder by name.
        if (S_ISDIR(info.st_mode)) {
            const bool sua = ::stat(r.m_cartella.constData(), &cartella) == 0 && cartella.st_ino == info.st_ino
                && cartella.st_dev == info.st_dev;
            r.annota(sua ? "sincronizza la sua cartella" : "sincronizza un'altra cartella");
        } else {
            r.annota(info.st_ino == r.m_nuovo ? "sincronizza il file nuovo" : "sincronizza un altro file");
        }
        // The real fsync still runs, so the writer under test gets a real result.
        return ::fsync(d);
    }

    void guardaPercorso()
    {
        struct stat info {
        };
        // The new file is at its place once stat() on the path finds the inode written first. This
        // is logged once, since m_alSuoPosto then stays true. Nothing is checked before the first
        // write, while m_nuovo is still 0.
        if (!m_alSuoPosto && m_nuovo != 0 && ::stat(m_percorso.constData(), &info) == 0 && info.st_ino == m_nuovo) {
            m_alSuoPosto = true;
            annota("il file nuovo è al suo posto");
        }
    }

    // Repeats of a step count once.
    void annota(const char *passo)
    {
        // Many write() calls for one file log a single step: three writes in a row give one
        // "scrive il file nuovo".
        const QString p = QString::fromUtf8(passo);
        if (m_passi.isEmpty() || m_passi.last() != p)
            m_passi.append(p);
    }

    static RegistroDisco *s_attivo;
    QByteArray m_percorso;
    QByteArray m_cartella;
    // Inode of the first file written; 0 until then.
    ino_t m_nuovo = 0;
    bool m_alSuoPosto = false;
    QStringList m_passi;
};
RegistroDisco *RegistroDisco::s_attivo = nullptr;

// A folder standing for the program folder, with one file of each kind
// already there.
struct FileDelProgramma {
    // Every other path is built by appending to programma, so it is made to end with '/'.
    explicit FileDelProgramma(const QString &cartella)
        : programma(cartella.endsWith(u'/') ? cartella : cartella + u'/')
        , password(percorsoArchivioPassword(programma))
        , foto(percorsoFotoPagina(programma, QStringLiteral("Lettere"), QStringLiteral("1")))
        , allegato(cartellaAllegati(programma) + QStringLiteral("fattura.pdf"))
        , sorgente(programma + QStringLiteral("fuori/fattura.pdf"))
        , manuale(programma + QStringLiteral("Guida.pdf"))
        , esportazione(programma + QStringLiteral("Pagine_Documento.xls"))
        , stampa(programma + QStringLiteral("Riepilogo.pdf"))
    {
    }

    // Lays down the old version of every file, plus the outside source for the attachment copy.
    // The source text is repeated 50 times so the copy grows the file rather than fitting in the
    // old bytes. Returns false if any file after the password store could not be written.
    bool prepara() const
    {
        scriviPasswordMemorizzata(password, QStringLiteral("VECCHIA"));
        return scriviFileFoto(programma, foto, tinta(QSize(8, 8), Qt::red)) && scriviFile(allegato, "allegato vecchio")
            && scriviFile(sorgente, QByteArray("allegato nuovo, più lungo del vecchio ").repeated(50))
            && scriviFile(manuale, "%PDF-1.4 manuale vecchio")
            && scriviFile(esportazione, "<html>esportazione vecchia</html>")
            && scriviFile(stampa, "%PDF-1.4 stampa vecchia");
    }

    // Replaces the file of the given kind; false when the program knew it failed.
    bool sostituisci(Scrittore s, const ChiamateDisco &chiamate = chiamateDiSistema()) const
    {
        switch (s) {
        case Scrittore::Password:
            // The password and export writers report failure by throwing, so each try turns the
            // exception into false.
            try {
                scriviPasswordMemorizzata(password, QStringLiteral("NUOVA"), chiamate);
                return true;
            } catch (const FileIni::ErroreFileIni &) {
                return false;
            }
        case Scrittore::Foto:
            // A 64×64 blue image replaces the 8×8 red one, so the new content surely differs from
            // the old.
            return scriviFileFoto(programma, foto, tinta(QSize(64, 64), Qt::blue), QByteArray(), chiamate);
        case Scrittore::Allegato:
            return copiaSostituendo(sorgente, allegato, nullptr, 07777, chiamate);
        case Scrittore::Manuale:
            return scriviManuale(manuale, {}, chiamate);
        case Scrittore::Esportazione:
            try {
                scriviEsportazione(
                    esportazione, [](const std::function<void(const CelleRiga &)> &riga) { riga(CelleRiga{}); },
                    chiamate);
                return true;
            } catch (const std::exception &) {
                return false;
            }
        case Scrittore::Stampa: {
            // Printed to a PDF file chosen in the print dialog.
            Report report(QStringLiteral("prova"));
            report
                .aggiungiPagina(std::make_unique<PaginaReport>(QStringLiteral("P"), QPageSize::A4,
                                                               QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)))
                ->aggiungi(std::make_unique<CasellaTesto>(QStringLiteral("t"), QRectF(0, 0, 300, 20),
                                                          CasellaTesto::Aspetto{}, QStringLiteral("stampa nuova")));
            report.prepara();
            RispostaStampa risposta;
            // Sends the print output to the stampa path, so that file is the one replaced.
            risposta.stampaIn(stampa);
            // contestoDiProva() is shared by every test, so the guard puts the system calls back
            // on every exit, a throw from stampaReport included. Without it, later rows would
            // print through the failing calls.
            Contesto &contesto = contestoDiProva();
            contesto.impostaChiamateDisco(chiamate);
            const auto ripristina = qScopeGuard([&contesto] { contesto.impostaChiamateDisco(chiamateDiSistema()); });
            return stampaReport(contesto, nullptr, report, QStringLiteral("Riepilogo")) == EsitoStampa::Stampata;
        }
        }
        return true;
    }

    QString percorso(Scrittore s) const
    {
        switch (s) {
        case Scrittore::Password: return password;
        case Scrittore::Foto: return foto;
        case Scrittore::Allegato: return allegato;
        case Scrittore::Manuale: return manuale;
        case Scrittore::Esportazione: return esportazione;
        case Scrittore::Stampa:
            return stampa;
        }
        return QString();
    }

    QString programma, password, foto, allegato, sorgente, manuale, esportazione, stampa;
};

// Names each writer for the row names, so every data-driven test covers all six writers in the
// same order.
const std::vector<std::pair<const char *, Scrittore>> &tuttiGliScrittori()
{
    static const std::vector<std::pair<const char *, Scrittore>> scrittori{
        {"password", Scrittore::Password},         {"foto", Scrittore::Foto},
        {"allegato", Scrittore::Allegato},         {"manuale", Scrittore::Manuale},
        {"esportazione", Scrittore::Esportazione}, {"stampa in PDF", Scrittore::Stampa}};
    return scrittori;
}

QStringList tuttoInCartella(const QString &percorso)
{
    // Hidden and system entries are listed too, since a temporary name starts with '.'; folders
    // are left out. Comparing this list before and after shows whether a replacement left anything
    // beside its file.
    return QDir(QFileInfo(percorso).absolutePath())
        .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Registers both enums with the meta-type system so QTest can hold them in data columns.
Q_DECLARE_METATYPE(Scrittore)
Q_DECLARE_METATYPE(Guasto)

class TestSostituzioneFile : public QObject
{
    Q_OBJECT

private slots:
    void sostituisce_data();
    void sostituisce();
    void permessi();
    void collegamentoPiantato_data();
    void collegamentoPiantato();
    void nomiLunghi_data();
    void nomiLunghi();
    void pulizia_data();
    void pulizia();
    void guastoLasciaIlVecchio_data();
    void guastoLasciaIlVecchio();
    void scrittoreCheSiArrende();
    void discoPienoVero_data();
    void discoPienoVero();
    void ordineSulDisco_data();
    void ordineSulDisco();
};

void TestSostituzioneFile::sostituisce_data()
{
    QTest::addColumn<QByteArray>("prima");  // null: no file yet
    QTest::addColumn<QByteArray>("dopo");
    // No file at the path beforehand.
    QTest::newRow("file nuovo") << QByteArray() << QByteArray("contenuto");
    // Shrinking from 100000 bytes to 5 checks that nothing of the old tail survives.
    QTest::newRow("più corto") << QByteArray(100000, 'v') << QByteArray("corto");
    QTest::newRow("più lungo") << QByteArray("corto") << QByteArray(300000, 'n');
    // An empty result must still replace the old bytes.
    QTest::newRow("vuoto") << QByteArray("qualcosa") << QByteArray("");
}

// The new content whole, nothing left beside it.
void TestSostituzioneFile::sostituisce()
{
    QFETCH(QByteArray, prima);
    QFETCH(QByteArray, dopo);
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("dati.bin"));
    // Only a null prima leaves the path empty; an empty but non-null array would still write a
    // file.
    if (!prima.isNull())
        QVERIFY(scriviFile(percorso, prima));
    // The callback's bool is its own verdict: true only when every byte of dopo was taken.
    QVERIFY(sostituisciFile(percorso, [&](QIODevice &d) { return d.write(dopo) == dopo.size(); }));
    QCOMPARE(leggiFile(percorso), dopo);
    // Only the final name remains, with no temporary file beside it.
    QCOMPARE(tuttoInCartella(percorso), QStringList{QStringLiteral("dati.bin")});
}

void TestSostituzioneFile::permessi()
{
    QTemporaryDir dir;
    const QString vero = dir.filePath(QStringLiteral("vero.ini"));
    QVERIFY(scriviFile(vero, "vecchio"));
    // Owner read and write plus group read, set on the old file to see whether the replacement
    // carries them over.
    const auto permessi = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(vero, permessi));
    QVERIFY(sostituisciFile(vero, [](QIODevice &d) { return d.write("nuovo") == 5; }));
    QCOMPARE(leggiFile(vero), QByteArray("nuovo"));
    // QFile also reports the current user's access in the User flags. Those are masked out, so
    // only the owner, group and other bits are compared.
    QCOMPARE(QFile::permissions(vero) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), permessi);
}

void TestSostituzioneFile::collegamentoPiantato_data()
{
    QTest::addColumn<Scrittore>("scrittore");
    // False gives a dangling link, where writing through the link would create the target.
    QTest::addColumn<bool>("bersaglioEsiste");
    for (const auto &s : tuttiGliScrittori()) {
        QTest::addRow("%s, link to a file outside", s.first) << s.second << true;
        QTest::addRow("%s, dangling link", s.first) << s.second << false;
    }
}

// A link planted where the program writes one of its files never lets the
// write reach outside the program folder: the link itself is replaced by
// the new file, and what it pointed to stays as it was (or missing).
void TestSostituzioneFile::collegamentoPiantato()
{
    QFETCH(Scrittore, scrittore);
    QFETCH(bool, bersaglioEsiste);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("programma"))));
    const FileDelProgramma file(dir.filePath(QStringLiteral("programma")));
    QVERIFY(file.prepara());
    const QString percorso = file.percorso(scrittore);
    // The target lies outside the program folder, in a folder of its own, so any file that a write
    // through the link creates shows up in that folder's listing.
    const QString bersaglio = dir.filePath(QStringLiteral("casa/.bashrc"));
    QVERIFY(QDir().mkpath(QFileInfo(bersaglio).absolutePath()));
    if (bersaglioEsiste)
        QVERIFY(scriviFile(bersaglio, "alias ls='ls -la'\n"));
    QVERIFY(QFile::remove(percorso));
    // The old file is swapped for a link of the same name that points at the target.
    QVERIFY(QFile::link(bersaglio, percorso));

    QVERIFY(file.sostituisci(scrittore));
    QVERIFY(!QFileInfo(percorso).isSymLink());
    QVERIFY(QFileInfo(percorso).isFile());
    QVERIFY(leggiFile(percorso).size() > 0);
    if (bersaglioEsiste)
        QCOMPARE(leggiFile(bersaglio), QByteArray("alias ls='ls -la'\n"));
    // The outside folder holds exactly what it held: .bashrc alone and unchanged, or nothing when
    // the link dangled.
    QCOMPARE(contenutoCartella(QFileInfo(bersaglio).absolutePath()),
             bersaglioEsiste ? QStringList{QStringLiteral(".bashrc")} : QStringList());
    // No temporary file is left in the program folder.
    QCOMPARE(tuttoInCartella(percorso).filter(QStringLiteral(".tmp")), QStringList());
}

void TestSostituzioneFile::nomiLunghi_data()
{
    QTest::addColumn<QString>("nome");
    // Each the longest a file system takes: 255 bytes.
    QTest::newRow("plain letters") << QString(251, u'a') + QStringLiteral(".pdf");
    // 125 two-byte letters make 250 bytes; "x.pdf" adds 5, for 255.
    QTest::newRow("accented letters") << QString(125, u'\u00E8') + QStringLiteral("x.pdf");
    // 83 three-byte letters make 249 bytes; "xy.jpg" adds 6, for 255.
    QTest::newRow("three-byte letters") << QString(83, u'\u20AC') + QStringLiteral("xy.jpg");
    // 62 four-byte letters make 248 bytes; "xyz.tmp" adds 7, for 255.
    QTest::newRow("four-byte letters") << QString::fromUcs4(std::u32string(62, U'\U0001F4DA').c_str(), 62)
                                              + QStringLiteral("xyz.tmp");
}

// A name the file system takes can always be replaced: the hidden name
// written beside it fits too, cut at whole characters, and says whose it is.
void TestSostituzioneFile::nomiLunghi()
{
    QFETCH(QString, nome);
    // Guards the data: each name is exactly 255 bytes once encoded.
    QCOMPARE(QFile::encodeName(nome).size(), 255);
    QTemporaryDir dir;
    const QString percorso = dir.filePath(nome);
    QVERIFY(scriviFile(percorso, "vecchio"));
    QString motivo;
    QVERIFY2(sostituisciFile(percorso, [](QIODevice &d) { return d.write("nuovo") == 5; }, &motivo),
             qPrintable(motivo));
    QCOMPARE(leggiFile(percorso), QByteArray("nuovo"));
    QCOMPARE(tuttoInCartella(percorso), QStringList{nome});

    // The given number shows up in the temporary name as eight lowercase hex digits before ".tmp".
    const QString provvisorio = nomeProvvisorio(nome, 0xdeadbeef);
    QVERIFY(QFile::encodeName(provvisorio).size() <= 255);
    QVERIFY(provvisorio.endsWith(QStringLiteral(".deadbeef.tmp")));
    // mid(1) drops the leading '.', and chopped(13) drops the 13 characters of ".deadbeef.tmp",
    // leaving what was kept of the original name.
    const QString inizio = provvisorio.mid(1).chopped(13);
    // More than 40 characters of the name must survive, so the temporary file still says which
    // file it belongs to.
    QVERIFY(inizio.size() > 40);
    QVERIFY(nome.startsWith(inizio));
    // Encoding and then decoding gives the same text back only if no multi-byte letter was cut in
    // half.
    QVERIFY(QFile::decodeName(QFile::encodeName(inizio)) == inizio);

    // A name too long for the file system says so, not something else.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nome del file troppo lungo")));
    // One more letter makes 256 bytes. The replacement must fail, and both the warning and the
    // reason must name that cause.
    QVERIFY(!sostituisciFile(percorso + QStringLiteral("x"), [](QIODevice &d) { return d.write("x") == 1; },
                             &motivo));
    QVERIFY2(motivo.endsWith(QStringLiteral(": nome del file troppo lungo")), qPrintable(motivo));
}

void TestSostituzioneFile::guastoLasciaIlVecchio_data()
{
    QTest::addColumn<Scrittore>("scrittore");
    QTest::addColumn<Guasto>("guasto");
    const auto &scrittori = tuttiGliScrittori();
    // Four failures times six writers give 24 rows.
    const std::pair<const char *, Guasto> guasti[] = {
        {"disco pieno a metà", Guasto::DiscoPienoAMeta},
        {"disco pieno subito", Guasto::DiscoPienoSubito},
        {"nessun byte scritto", Guasto::NessunByte},
        {"sincronizzazione fallita", Guasto::SincronizzazioneFallita}};
    for (const auto &s : scrittori) {
        for (const auto &g : guasti)
            QTest::addRow("%s, %s", s.first, g.first) << s.second << g.second;
    }
}

// Whatever way the disk fails, the writer says so, the old file stays whole
// and the failure is logged with its path.
void TestSostituzioneFile::guastoLasciaIlVecchio()
{
    QFETCH(Scrittore, scrittore);
    QFETCH(Guasto, guasto);
    QTemporaryDir dir;
    const FileDelProgramma file(dir.path());
    QVERIFY(file.prepara());
    const QString percorso = file.percorso(scrittore);
    const QByteArray prima = leggiFile(percorso);
    const QStringList vicini = tuttoInCartella(percorso);

    // The path is escaped because it may hold characters a regular expression would read
    // specially; the warning must mention the path.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(percorso)));
    // The password store also logs a settings-file warning of its own.
    if (scrittore == Scrittore::Password)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^settings file:")));
    // chiamateGuaste resets g_resto, so each row fails the same way however the previous row left
    // it.
    QVERIFY(!file.sostituisci(scrittore, chiamateGuaste(guasto)));
    QCOMPARE(leggiFile(percorso), prima);
    // The folder has the same entries as before, so the temporary file is gone after the failure.
    QCOMPARE(tuttoInCartella(percorso), vicini);
    if (scrittore == Scrittore::Password)
        QCOMPARE(leggiPasswordMemorizzata(file.password), QStringLiteral("VECCHIA"));
    // And once the disk is well again, the same replacement goes through.
    QVERIFY(file.sostituisci(scrittore));
    QVERIFY(leggiFile(percorso) != prima);
}

void TestSostituzioneFile::scrittoreCheSiArrende()
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("dati.bin"));
    QVERIFY(scriviFile(percorso, "vecchio"));
    QString motivo;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dati.bin")));
    // The writer puts down 3 bytes and then gives up by returning false. The replacement must
    // stop, report through motivo starting with the path, and keep the old file.
    QVERIFY(!sostituisciFile(percorso, [](QIODevice &d) { return d.write("mez") == 3 && false; }, &motivo));
    QVERIFY(motivo.startsWith(percorso));
    QCOMPARE(leggiFile(percorso), QByteArray("vecchio"));
    QCOMPARE(tuttoInCartella(percorso), QStringList{QStringLiteral("dati.bin")});
}

void TestSostituzioneFile::discoPienoVero_data()
{
    QTest::addColumn<Scrittore>("scrittore");
    QTest::newRow("password") << Scrittore::Password;
    QTest::newRow("foto") << Scrittore::Foto;
    QTest::newRow("allegato") << Scrittore::Allegato;
    QTest::newRow("manuale") << Scrittore::Manuale;
    QTest::newRow("esportazione") << Scrittore::Esportazione;
    QTest::newRow("stampa in PDF") << Scrittore::Stampa;
}

// The same on a real file system filled to the last byte: a small tmpfs,
// where the machine lets the test mount one.
void TestSostituzioneFile::discoPienoVero()
{
    QFETCH(Scrittore, scrittore);
    QTemporaryDir dir;
    // A 64-kilobyte tmpfs inside the temporary folder. Mounting needs privileges, so without them
    // the row is skipped.
    const DiscoPiccolo disco(dir.filePath(QStringLiteral("disco")), 64);
    if (!disco.montato())
        QSKIP("no permission to mount a small tmpfs here");

    const FileDelProgramma file(disco.cartella());
    QVERIFY(file.prepara());
    const QString percorso = file.percorso(scrittore);
    const QByteArray prima = leggiFile(percorso);
    const QStringList vicini = tuttoInCartella(percorso);
    // Filled only after prepara, so the old files exist and only the replacement meets the full
    // disk.
    QVERIFY(disco.riempi());

    // The real ENOSPC must be reported in these words.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("spazio esaurito sul disco")));
    if (scrittore == Scrittore::Password)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^settings file:")));
    QVERIFY(!file.sostituisci(scrittore));
    QCOMPARE(leggiFile(percorso), prima);
    QCOMPARE(tuttoInCartella(percorso), vicini);
    if (scrittore == Scrittore::Password)
        QCOMPARE(leggiPasswordMemorizzata(file.password), QStringLiteral("VECCHIA"));
}

void TestSostituzioneFile::ordineSulDisco_data()
{
    QTest::addColumn<Scrittore>("scrittore");
    for (const auto &s : tuttiGliScrittori())
        QTest::addRow("%s", s.first) << s.second;
}

// Every writer reaches the disk in the one order that survives a power cut
// at any moment: the new content written and synced while the path still
// holds the old file, then renamed into place, then the folder that holds
// the name synced.
void TestSostituzioneFile::ordineSulDisco()
{
    QFETCH(Scrittore, scrittore);
    QTemporaryDir dir;
    const FileDelProgramma file(dir.path());
    QVERIFY(file.prepara());
    // Built before its calls are handed out, since the hooks reach it through the active instance.
    RegistroDisco registro(file.percorso(scrittore));
    QVERIFY(file.sostituisci(scrittore, RegistroDisco::chiamate()));
    // Any other order, a missing sync or a write to another file changes this list.
    QCOMPARE(
        registro.passi(),
        (QStringList{QStringLiteral("scrive il file nuovo"), QStringLiteral("sincronizza il file nuovo"),
                     QStringLiteral("il file nuovo è al suo posto"), QStringLiteral("sincronizza la sua cartella")}));
}

void TestSostituzioneFile::pulizia_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("oreFa");
    QTest::addColumn<bool>("file");   // true: a plain file, false: a folder
    QTest::addColumn<bool>("rimosso");
    // Removed: hidden, a name before the dot, eight lowercase hex digits, ".tmp", a plain file,
    // three hours old.
    QTest::newRow("abandoned export") << ".Pagine_Documento.xls.0a1b2c3d.tmp" << 3 << true << true;
    QTest::newRow("abandoned password store") << ".unins000.dll.ffffffff.tmp" << 30 << true << true;
    QTest::newRow("accented scan") << QString::fromUtf8(".Città_Foto_1.jpg.00000000.tmp") << 2 << true << true;
    // Same name, but just written, so it is kept.
    QTest::newRow("still being written") << ".Pagine_Documento.xls.0a1b2c3d.tmp" << 0 << true << false;
    // A folder with a matching name is kept.
    QTest::newRow("a folder of that name") << ".Pagine_Documento.xls.0a1b2c3d.tmp" << 3 << false << false;
    // The rows from here each break one part of the pattern: not hidden, seven digits, capital
    // digits, an empty name, a trailing '~', or no digits at all.
    QTest::newRow("not hidden") << "Pagine_Documento.xls.0a1b2c3d.tmp" << 3 << true << false;
    QTest::newRow("seven digits") << ".Pagine_Documento.xls.0a1b2c3.tmp" << 3 << true << false;
    QTest::newRow("capital digits") << ".Pagine_Documento.xls.0A1B2C3D.tmp" << 3 << true << false;
    QTest::newRow("no name before") << "..0a1b2c3d.tmp" << 3 << true << false;
    QTest::newRow("another ending") << ".Pagine_Documento.xls.0a1b2c3d.tmp~" << 3 << true << false;
    QTest::newRow("the user's own") << ".appunti.tmp" << 3 << true << false;
}

// Start-up removes what a killed replacement left, by its exact name and
// only once nobody has written it for an hour; nothing else.
void TestSostituzioneFile::pulizia()
{
    QFETCH(QString, nome);
    QFETCH(int, oreFa);
    QFETCH(bool, file);
    QFETCH(bool, rimosso);
    QTemporaryDir dir;
    const QString percorso = dir.filePath(nome);
    // A real file beside the leftovers, which must survive the cleanup in every row.
    QVERIFY(scriviFile(dir.filePath(QStringLiteral("Pagine_Documento.xls")), "export"));
    if (file)
        QVERIFY(scriviFile(percorso, "mezzo file"));
    else
        QVERIFY(QDir().mkpath(percorso));
    // Ages the entry by 3600 per hour: 3 hours is 10800, and 0 leaves it fresh.
    QVERIFY(invecchia(percorso, 3600 * oreFa));

    // With a one-hour limit, exactly one entry or none is removed.
    QCOMPARE(rimuoviProvvisoriAbbandonati(dir.path(), std::chrono::hours(1)), rimosso ? 1 : 0);
    QCOMPARE(QFileInfo::exists(percorso), !rimosso);
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Pagine_Documento.xls"))));
}

// The manual lays out text, which needs the fonts of a GUI application.
QTEST_MAIN(TestSostituzioneFile)
#include "tst_sostituzionefile.moc"
