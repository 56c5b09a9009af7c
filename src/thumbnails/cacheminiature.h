#pragma once

#include <QImage>
#include <QString>

#include <optional>

// What tells one scan file from another at the same path: its size, the time
// it was last written and the time its entry last changed (a scan replaced
// through a file written beside and renamed always gets a new one), to the
// millisecond. A picture made from a file with another mark is not its
// picture.
struct MarcaFoto {
    qint64 dimensione = 0;
    qint64 modifica = 0;
    qint64 cambio = 0;

    bool operator==(const MarcaFoto &altra) const
    {
        return dimensione == altra.dimensione && modifica == altra.modifica && cambio == altra.cambio;
    }
};

// The mark of the file at the path; none when there is no file.
std::optional<MarcaFoto> marcaFoto(const QString &percorso);

// The longest side of a small picture as it is made and kept; the windows
// show it at this size or smaller.
constexpr int kLatoMiniatura = 200;

// Decodes the picture file at the path straight to a small picture whose
// longest side is `lato`: a JPEG is decoded by the decoder's own reduced
// scale (a fraction of the work of the whole picture), never at full size.
// A null picture when the file is missing or is not a picture.
QImage creaMiniatura(const QString &percorso, int lato = kLatoMiniatura);

// A small picture of a scan and where it came from.
struct Miniatura {
    enum class Stato {
        Pronta, // the picture of the scan as the file is now
        Assente, // no scan file: the record shows an empty frame
        Illeggibile, // a file that is not a picture
    };
    Stato stato = Stato::Assente;
    QImage immagine;
    bool dallaCache = false;
};

// The small pictures of the scans, kept in one SQLite file in the program
// folder, Miniature_Pagine.db, each under its scan's path (relative to the
// program folder, so that a copied folder keeps its pictures) and its mark.
// A picture whose scan was replaced is made again, one whose scan is gone is
// dropped. A file found damaged, at the opening or in use, is put aside as
// Miniature_Pagine.db.danneggiato and made anew: it only holds what the
// scans give again.
//
// One object per thread: the connection belongs to the thread that made it.
// Any number of them, in any threads, share the file.
class CacheMiniature
{
public:
    explicit CacheMiniature(const QString &cartellaProgramma);
    ~CacheMiniature();
    CacheMiniature(const CacheMiniature &) = delete;
    CacheMiniature &operator=(const CacheMiniature &) = delete;

    static QString percorsoIn(const QString &cartellaProgramma);

    // Whether the file is in use; without it pictures are still made, only
    // not kept (a folder the user may not write, a link in its place).
    bool usabile() const { return m_usabile; }
    // Whether this object found the file damaged and made it anew.
    bool ricreata() const { return m_ricreata; }

    // The small picture of the scan at the path: the kept one while the
    // scan's mark is the one it was made from, else made from the scan and
    // kept.
    Miniatura miniatura(const QString &percorsoFoto);

    // The kept picture for the path and mark, null when there is none for
    // that mark.
    QImage cercata(const QString &percorsoFoto, const MarcaFoto &marca);
    void conserva(const QString &percorsoFoto, const MarcaFoto &marca, const QImage &immagine);
    void dimentica(const QString &percorsoFoto);

private:
    bool apri();
    void chiudi();
    // After a damage met: puts the file aside (unless another object already
    // did) and opens a new one.
    void rimedia();
    // Opens again when another object put the file aside meanwhile.
    void seguiRicreazione();
    QString chiave(const QString &percorsoFoto) const;

    QString m_cartella;
    QString m_percorso;
    QString m_connessione;
    int m_generazione = 0;
    bool m_usabile = false;
    bool m_ricreata = false;
};
