#pragma once

#include "commands/paginepacco.h"
#include "ocr/riconoscitore.h"
#include "storage/schedapagina.h"
#include "storage/sorgentepagine.h"
#include "storage/sostituzionefile.h"
#include "storage/valorischeda.h"

#include <QImage>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class Contesto;
class DocumentoArchivio;
class IndiceTesti;
class QThread;
class QWidget;

// What a stack of pages turned into, for the one message that ends it and
// for whoever started it.
struct RiepilogoPila {
    int archiviate = 0;                // records appended
    std::optional<int> prima, ultima;  // their positions
    QStringList saltate;               // the source's saltate(): "file: motivo"
    int lettureFallite = 0;            // readings that failed (fields left empty)
    bool annullata = false;            // the user stopped it (Annulla/Escape)
    int lettureRimandate = 0; // readings the user stopped while they were awaited
                              // (fields empty, finished at the next opening)
};

// Appends every page of `sorgente` after the archive's last record, each with
// the screen's fields as Duplica keeps them, the page number counted up when
// the screen's is a whole number (kept as it is otherwise), and incipit, line
// count and language read from its own page in the background when `leggi`
// (empty otherwise). Each page is stored whole, its scan on disk before its
// record, its text in the index when its reading ends. Shows its own progress
// window (Annulla, Escape stop after the page in progress) and, at the end,
// the one summary message; returns what happened.
//
// `prossima()` is called on the GUI thread, between pages, so a source may
// decode on it; the reading of the page before runs meanwhile on a worker.
// The caller refuses the stack first, as a save would, when the screen
// lacks a required field (primoObbligatorioMancante): every page takes them.
RiepilogoPila archiviaPagine(DocumentoArchivio &documento, const Contesto &contesto, QWidget *genitore,
                             SorgentePagine &sorgente, bool leggi);

// The page number of the `indice`-th page of a stack (from 0), from the
// screen's: a whole number counts up, keeping its leading zeros ("5" gives
// "5", "6", ...; "005" gives "006" next); any other text (empty, "12r",
// "XII") is every page's as it is, and so is a number that would outgrow
// the field.
QString numeroPaginaPila(const QString &schermo, int indice);

// The values the `indice`-th page of a stack is stored with: the screen's
// as Duplica keeps them, its own page number, and no incipit, line count
// or language, which belong to another page.
ValoriScheda valoriPaginaPila(const ValoriScheda &schermo, int indice);

// The summary of a stack, in Italian: how many pages were stored and where,
// what was skipped and why, how many readings failed, and whether the user
// stopped it.
QString testoRiepilogoPila(const RiepilogoPila &riepilogo, bool leggi);
// Its sentence on the readings of the pages stored.
QString testoLetture(const RiepilogoPila &riepilogo);

// The one way a stack of pages becomes records, whoever hands the pages
// over (the feeder's window one sheet at a time, archiviaPagine from a
// source). Lives on the GUI thread; archivia() stores a page at once and
// leaves its reading to a worker of its own, so the next page comes in
// while this one is read. A reading, when it ends, is written into its
// record (the empty fields only, and only while the record still holds
// what was stored) and into the text index.
class PilaPagine : public QObject
{
    Q_OBJECT
public:
    struct Archivio {
        QString cartella; // program folder, ending with '/'
        QString percorso;
        QString nome;
    };
    PilaPagine(const Archivio &archivio, const ValoriScheda &schermo, bool leggi,
               const ChiamateDisco &chiamate = chiamateDiSistema(), const QString &cartellaDati = QString(),
               QObject *parent = nullptr);
    // Readings not yet ended are dropped: their records stay owed a reading
    // (LettureSospese), finished at the next start.
    ~PilaPagine() override;

    // Stores the page as the next record of the stack. With two pages
    // already waiting to be read, it first waits (the event loop running)
    // for the worker to take one, so a long stack never piles up in memory.
    EsitoPaginaPacco archivia(const PaginaInArrivo &pagina);

    // The records owed a reading from an earlier run, read again from their
    // scans; the fields are filled as for the stack's own pages.
    void riprendi(const QVector<int> &posizioni);

    // Until every reading has ended (at most the two pages waiting, and the
    // one being read): `avanza` hears the readings ended so far between
    // waits, and lets the windows paint. When it answers false (the user
    // will not wait) the readings left are stopped and stay owed, finished
    // at the next opening of the archive (riepilogo().lettureRimandate).
    void attendi(const std::function<bool(int)> &avanza = {});
    bool inCorso() const;
    int daLeggere() const { return m_accodate; }
    int lette() const { return m_lette; }

    const RiepilogoPila &riepilogo() const { return m_riepilogo; }
    // What stopped the readings that failed for all pages (the language
    // data missing), or why a text could not be written to the index.
    QString messaggio() const { return m_messaggio; }

signals:
    void paginaLetta(int posizione);

private:
    struct DaLeggere {
        int posizione = 0;
        QImage immagine;
        QByteArray jpeg;
        QString percorso; // the scan file, read from there when no picture is given
        std::optional<TSchedaPagina> attesa; // none: read from the archive when written
        QString firma;
    };
    void lavora();
    void scriviLettura(const DaLeggere &pagina, const EsitoLettura &esito);
    // attendiPosto: waits for a place among the pages waiting (a picture
    // in memory); a page read from its file takes none.
    void accoda(DaLeggere pagina, bool attendiPosto);
    IndiceTesti *indice();

    Archivio m_archivio;
    ValoriScheda m_schermo;
    bool m_leggi;
    ChiamateDisco m_chiamate;
    QString m_cartellaDati;
    std::unique_ptr<IndiceTesti> m_indice;
    RiepilogoPila m_riepilogo;
    QString m_messaggio;
    int m_accodate = 0;
    int m_lette = 0;

    std::mutex m_mutex;
    std::condition_variable m_segnale;
    std::deque<DaLeggere> m_coda;
    bool m_fine = false;
    std::atomic_bool m_ferma{false};
    QThread *m_filo = nullptr;
};
