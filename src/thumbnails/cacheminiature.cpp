#include "thumbnails/cacheminiature.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace {

constexpr int kDanneggiato = 11; // SQLITE_CORRUPT
constexpr int kNonDatabase = 26; // SQLITE_NOTADB
// Small pictures are photographs of paper: JPEG keeps them at a tenth of
// their size with no difference anyone sees at this size.
constexpr int kQualitaMiniatura = 85;
// How long a writer waits for another one (another thread or program).
constexpr int kAttesaBlocco = 5000;

bool danno(const QSqlError &errore)
{
    const int c = errore.nativeErrorCode().toInt() & 0xff;
    return c == kDanneggiato || c == kNonDatabase;
}

// Putting the file aside is done by one object at a time, once for all of
// them: the others see the generation change and open the new file.
QMutex &mutexRicreazione()
{
    static QMutex m;
    return m;
}
// The writers of this process take turns here rather than in SQLite, whose
// wait for a busy file sleeps for many milliseconds at a time.
QMutex &mutexScrittura()
{
    static QMutex m;
    return m;
}
std::atomic<int> s_generazione{0};
std::atomic<int> s_connessioni{0};

} // namespace

std::optional<MarcaFoto> marcaFoto(const QString &percorso)
{
    const QFileInfo info(percorso);
    if (!info.isFile())
        return std::nullopt;
    return MarcaFoto{info.size(), info.lastModified().toMSecsSinceEpoch(),
                     info.metadataChangeTime().toMSecsSinceEpoch()};
}

QImage creaMiniatura(const QString &percorso, int lato)
{
    QImageReader lettore(percorso);
    const QSize dimensione = lettore.size();
    if (dimensione.isValid() && (dimensione.width() > lato || dimensione.height() > lato))
        lettore.setScaledSize(dimensione.scaled(lato, lato, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage immagine = lettore.read();
    // Formats that cannot decode at a reduced size are reduced after.
    if (!immagine.isNull() && (immagine.width() > lato || immagine.height() > lato))
        immagine = immagine.scaled(lato, lato, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return immagine;
}

QString CacheMiniature::percorsoIn(const QString &cartellaProgramma)
{
    return cartellaProgramma + QStringLiteral("Miniature_Pagine.db");
}

CacheMiniature::CacheMiniature(const QString &cartellaProgramma)
    : m_cartella(cartellaProgramma)
    , m_percorso(percorsoIn(cartellaProgramma))
{
    m_generazione = s_generazione.load();
    if (!apri())
        rimedia();
}

CacheMiniature::~CacheMiniature()
{
    chiudi();
}

bool CacheMiniature::apri()
{
    m_usabile = false;
    // SQLite follows a link: it would write into whatever file it names.
    for (const char *resto : {"", "-wal", "-journal"}) {
        if (QFileInfo(m_percorso + QLatin1String(resto)).isSymLink())
            return true;
    }
    m_connessione = QStringLiteral("miniature-%1").arg(++s_connessioni);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connessione);
    db.setDatabaseName(m_percorso);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kAttesaBlocco));
    if (!db.open())
        return true;
    QSqlQuery q(db);
    // A cache need not survive a power cut: losing its last pictures only
    // means making them again.
    for (const QString &sql :
         {QStringLiteral("PRAGMA journal_mode = WAL"), QStringLiteral("PRAGMA synchronous = OFF"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS miniature (percorso TEXT PRIMARY KEY, dimensione INTEGER, "
                         "modifica INTEGER, cambio INTEGER, immagine BLOB)"),
          QStringLiteral("SELECT percorso, immagine FROM miniature LIMIT 1")}) {
        if (!q.exec(sql))
            return !danno(q.lastError());
        q.finish();
    }
    m_usabile = true;
    return true;
}

void CacheMiniature::chiudi()
{
    if (m_connessione.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connessione, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connessione);
    m_connessione.clear();
    m_usabile = false;
}

void CacheMiniature::rimedia()
{
    QMutexLocker blocco(&mutexRicreazione());
    chiudi();
    if (m_generazione == s_generazione.load()) {
        const QString messo = m_percorso + QStringLiteral(".danneggiato");
        QFile::remove(messo);
        if (!QFile::rename(m_percorso, messo) && !QFile::remove(m_percorso))
            return;
        for (const char *resto : {"-wal", "-shm", "-journal"})
            QFile::remove(m_percorso + QLatin1String(resto));
        ++s_generazione;
        m_ricreata = true;
    }
    m_generazione = s_generazione.load();
    if (!apri())
        chiudi();
}

void CacheMiniature::seguiRicreazione()
{
    if (m_generazione == s_generazione.load())
        return;
    QMutexLocker blocco(&mutexRicreazione());
    chiudi();
    m_generazione = s_generazione.load();
    if (!apri())
        chiudi();
}

QString CacheMiniature::chiave(const QString &percorsoFoto) const
{
    return QDir(m_cartella).relativeFilePath(percorsoFoto);
}

Miniatura CacheMiniature::miniatura(const QString &percorsoFoto)
{
    Miniatura m;
    // The mark is taken before the file is read: a scan replaced meanwhile
    // leaves a picture under an older mark, which is made again next time.
    const std::optional<MarcaFoto> marca = marcaFoto(percorsoFoto);
    if (!marca) {
        dimentica(percorsoFoto);
        return m;
    }
    m.immagine = cercata(percorsoFoto, *marca);
    if (!m.immagine.isNull()) {
        m.stato = Miniatura::Stato::Pronta;
        m.dallaCache = true;
        return m;
    }
    m.immagine = creaMiniatura(percorsoFoto);
    if (m.immagine.isNull()) {
        m.stato = Miniatura::Stato::Illeggibile;
        return m;
    }
    m.stato = Miniatura::Stato::Pronta;
    conserva(percorsoFoto, *marca, m.immagine);
    return m;
}

QImage CacheMiniature::cercata(const QString &percorsoFoto, const MarcaFoto &marca)
{
    seguiRicreazione();
    if (!m_usabile)
        return QImage();
    QSqlQuery q(QSqlDatabase::database(m_connessione, false));
    q.prepare(QStringLiteral("SELECT dimensione, modifica, cambio, immagine FROM miniature WHERE percorso = ?"));
    q.addBindValue(chiave(percorsoFoto));
    if (!q.exec()) {
        if (danno(q.lastError()))
            rimedia();
        return QImage();
    }
    if (!q.next()) {
        if (danno(q.lastError()))
            rimedia();
        return QImage();
    }
    const MarcaFoto tenuta{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
    if (!(tenuta == marca))
        return QImage();
    QImage immagine;
    immagine.loadFromData(q.value(3).toByteArray(), "JPEG");
    return immagine;
}

void CacheMiniature::conserva(const QString &percorsoFoto, const MarcaFoto &marca, const QImage &immagine)
{
    seguiRicreazione();
    if (!m_usabile)
        return;
    QByteArray byte;
    QBuffer buffer(&byte);
    buffer.open(QIODevice::WriteOnly);
    if (!immagine.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", kQualitaMiniatura))
        return;
    QSqlQuery q(QSqlDatabase::database(m_connessione, false));
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO miniature (percorso, dimensione, modifica, cambio, immagine) "
                             "VALUES (?, ?, ?, ?, ?)"));
    q.addBindValue(chiave(percorsoFoto));
    q.addBindValue(marca.dimensione);
    q.addBindValue(marca.modifica);
    q.addBindValue(marca.cambio);
    q.addBindValue(byte);
    QMutexLocker scrittura(&mutexScrittura());
    const bool scritta = q.exec();
    scrittura.unlock();
    if (!scritta && danno(q.lastError()))
        rimedia();
}

void CacheMiniature::dimentica(const QString &percorsoFoto)
{
    seguiRicreazione();
    if (!m_usabile)
        return;
    // Most records without a scan never had one: a read asks no write lock.
    QSqlQuery q(QSqlDatabase::database(m_connessione, false));
    q.prepare(QStringLiteral("SELECT 1 FROM miniature WHERE percorso = ?"));
    q.addBindValue(chiave(percorsoFoto));
    const bool letta = q.exec();
    if (!letta || !q.next()) {
        if (danno(q.lastError()))
            rimedia();
        return;
    }
    q.finish();
    q.prepare(QStringLiteral("DELETE FROM miniature WHERE percorso = ?"));
    q.addBindValue(chiave(percorsoFoto));
    QMutexLocker scrittura(&mutexScrittura());
    const bool tolta = q.exec();
    scrittura.unlock();
    if (!tolta && danno(q.lastError()))
        rimedia();
}
