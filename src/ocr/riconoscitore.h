#pragma once

#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace tesseract {
class TessBaseAPI;
}

// How a recognition ended. Only Letto carries a text; every other end has
// its message for the user, in Italian.
struct EsitoLettura {
    enum class Stato { Letto, DatiMancanti, Illeggibile, Annullato };
    Stato stato = Stato::Letto;
    QString testo;
    QString messaggio;
    // The words and where they lie (codificaParole), for the searchable
    // PDF; with Letto only.
    QByteArray parole = {};

    bool letto() const { return stato == Stato::Letto; }
};

Q_DECLARE_METATYPE(EsitoLettura)

// Percent done, 0 to 100; called on the thread that recognises.
using AvanzamentoLettura = std::function<void(int)>;

// The languages a page is read in, the first one leading: Italian pages are
// the common case, Latin and English the others. A page is read in the
// first one alone, and again in all of them only when that reading says
// the page is in another language or is unsure of its words: three models
// on every page cost half again as much as one.
extern const char *const kLingueLettura;

// Where Debian's language data packages put their files.
QString cartellaDatiLingueSistema();

// The text recognition engine, loaded once with the language data and used
// for any number of pages, on one thread at a time. Loading takes a good
// fraction of a second, so a long work keeps one per thread; the engine
// with every language is loaded only when a page first needs it.
//
// The engine finds the page's blocks itself, so columns come one after the
// other, each block's lines together, blocks parted by a blank line.
class Riconoscitore
{
public:
    // An empty folder means the system's language data.
    explicit Riconoscitore(const QString &cartellaDati = QString(),
                           const QString &lingue = QString::fromLatin1(kLingueLettura));
    ~Riconoscitore();
    Riconoscitore(const Riconoscitore &) = delete;
    Riconoscitore &operator=(const Riconoscitore &) = delete;

    // False when a language's data is missing or could not be loaded; every
    // reading then ends with DatiMancanti and this message.
    bool pronto() const { return m_messaggio.isEmpty(); }
    QString messaggioErrore() const { return m_messaggio; }
    QString cartellaDati() const { return m_cartella; }

    // Reads the text of a picture. A cancel set from another thread stops it
    // at the next word; a null picture is Illeggibile.
    EsitoLettura leggi(const QImage &immagine, const std::atomic_bool *annulla = nullptr,
                       const AvanzamentoLettura &avanzamento = {});
    // The same for a scan file, which is decoded here: a missing file, one
    // that is not a plain file (a FIFO, a device, a folder) or one that is
    // not a picture is Illeggibile.
    EsitoLettura leggiFile(const QString &percorso, const std::atomic_bool *annulla = nullptr,
                           const AvanzamentoLettura &avanzamento = {});

    // The engine with every language, for the searchable PDF, which renders
    // what it read; null when it cannot be loaded.
    tesseract::TessBaseAPI *motore();

    // How the last reading went: the engine's mean confidence in its words
    // (0 to 100), whether the page was read again in every language and
    // whether it was taken as one block of text.
    int ultimaConfidenza() const { return m_confidenza; }
    bool ultimaRiletta() const { return m_riletta; }
    bool ultimaInUnBlocco() const { return m_unBlocco; }

    // Long works run one page per core: each engine then keeps to its own
    // thread instead of spreading one page over all of them, which costs
    // more in hand-overs than it gains. Call on the thread that reads.
    static void unThreadPerPagina();

private:
    std::unique_ptr<tesseract::TessBaseAPI> carica(const QString &lingue);
    EsitoLettura riconosci(tesseract::TessBaseAPI &api, const QImage &grigia, int dpi, const std::atomic_bool *annulla,
                           const AvanzamentoLettura &avanzamento);

    QString m_cartella;
    QString m_lingue;
    QString m_messaggio;
    // The first language alone, and (loaded at need) all of them.
    std::unique_ptr<tesseract::TessBaseAPI> m_api;
    // The picture being read, which the words' boxes are measured against.
    QSize m_dimensione;
    std::unique_ptr<tesseract::TessBaseAPI> m_tutte;
    bool m_tutteProvate = false;
    int m_confidenza = 0;
    bool m_riletta = false;
    bool m_unBlocco = false;
};

// Whether a page read in the leading language alone is read again in all
// of them: the text's language is another one, or the engine's confidence
// in its words is under kConfidenzaSicura.
bool daRileggere(const QString &testo, int confidenza);
constexpr int kConfidenzaSicura = 80;

// The message for a scan that cannot be read.
extern const QString kMessaggioScansioneIlleggibile;
