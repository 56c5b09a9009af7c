#include "ocr/riconoscitore.h"

#include "ocr/parolelette.h"
#include "ocr/letturatesto.h"
#include "storage/filenormale.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <QRect>
#include <QVector>

// The OpenMP runtime's own call, declared here so that nothing else of the
// program compiles for OpenMP.
extern "C" void omp_set_max_active_levels(int livelli);

const char *const kLingueLettura = "ita+lat+eng";

// The share of a one-column page's inked rows outside every text block past
// which its layout is taken to have lost lines.
constexpr double kRighePerse = 0.2;

const QString kMessaggioScansioneIlleggibile =
    QStringLiteral("Attenzione: la scansione della pagina non si può leggere e il suo testo non è stato "
                   "riconosciuto.\n\r\n\rCaricare di nuovo la foto della pagina e riprovare.");

namespace {

// Pictures carry their resolution seldom and wrongly often: a JPEG that
// does not say it reads as 72 dpi, as does a camera's photo. Outside a
// plausible range the engine measures it from the height of the letters
// (0), which is what it does for a picture that says nothing; told 72 dpi,
// it takes a page's lines for pictures and drops them.
int dpiImmagine(const QImage &immagine)
{
    const int dpi = qRound(immagine.dotsPerMeterX() * 0.0254);
    return dpi >= 100 && dpi <= 2400 ? dpi : 0;
}

QString pacchetto(const QString &lingua)
{
    return QStringLiteral("tesseract-ocr-") + lingua;
}

// Passed through the engine's monitor to its callbacks, which are plain
// function pointers.
struct Controllo {
    tesseract::ETEXT_DESC monitor;
    const std::atomic_bool *annulla = nullptr;
    const AvanzamentoLettura *avanzamento = nullptr;
    int ultimo = -1;
};

bool annullaLettura(void *dati, int)
{
    auto *c = static_cast<Controllo *>(dati);
    if (c->avanzamento && *c->avanzamento && c->monitor.progress != c->ultimo) {
        c->ultimo = c->monitor.progress;
        (*c->avanzamento)(c->ultimo);
    }
    return c->annulla && c->annulla->load();
}

// The text blocks the engine found in its last reading.
QVector<QRect> blocchiDiTesto(tesseract::TessBaseAPI &api)
{
    QVector<QRect> blocchi;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it)
        return blocchi;
    do {
        int l = 0, t = 0, r = 0, b = 0;
        if (it->BoundingBox(tesseract::RIL_BLOCK, &l, &t, &r, &b))
            blocchi.append(QRect(QPoint(l, t), QPoint(r, b)));
    } while (it->Next(tesseract::RIL_BLOCK));
    return blocchi;
}

// Whether the blocks stand one above the other: no two side by side.
bool unaColonna(const QVector<QRect> &blocchi)
{
    for (int i = 0; i < blocchi.size(); ++i)
        for (int j = i + 1; j < blocchi.size(); ++j) {
            const QRect &a = blocchi.at(i);
            const QRect &b = blocchi.at(j);
            const bool righeComuni = a.top() < b.bottom() && b.top() < a.bottom();
            const bool fianco = a.right() < b.left() || b.right() < a.left();
            if (righeComuni && fianco)
                return false;
        }
    return true;
}

// The share of the picture's rows with ink that no block covers. On a poor
// scan the layout analysis may take lines for a picture and leave them out
// of the text.
double righeFuoriDaiBlocchi(const QImage &grigia, const QVector<QRect> &blocchi)
{
    const int soglia = qMax(3, grigia.width() / 200);
    int conInchiostro = 0;
    int fuori = 0;
    for (int y = 0; y < grigia.height(); ++y) {
        const uchar *riga = grigia.constScanLine(y);
        int scuri = 0;
        for (int x = 0; x < grigia.width(); ++x)
            scuri += riga[x] < 128 ? 1 : 0;
        if (scuri < soglia)
            continue;
        ++conInchiostro;
        bool coperta = false;
        for (const QRect &b : blocchi)
            coperta = coperta || (y >= b.top() && y <= b.bottom());
        fuori += coperta ? 0 : 1;
    }
    return conInchiostro ? double(fuori) / conInchiostro : 0;
}

// What a reading is worth, to choose between two: the words read, weighed
// by the engine's confidence in them.
double peso(const EsitoLettura &esito, int confidenza)
{
    return double(esito.testo.simplified().size()) * confidenza;
}

} // namespace

QString cartellaDatiLingueSistema()
{
    return QStringLiteral("/usr/share/tesseract-ocr/5/tessdata");
}

Riconoscitore::Riconoscitore(const QString &cartellaDati, const QString &lingue)
    : m_cartella(cartellaDati.isEmpty() ? cartellaDatiLingueSistema() : cartellaDati)
    , m_lingue(lingue)
{
    QStringList mancanti;
    const QStringList elenco = lingue.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (const QString &l : elenco)
        if (!QFileInfo::exists(m_cartella + QLatin1Char('/') + l + QStringLiteral(".traineddata")))
            mancanti.append(pacchetto(l));
    if (!mancanti.isEmpty()) {
        m_messaggio = QStringLiteral("Attenzione: mancano i dati delle lingue per il riconoscimento del "
                                     "testo.\n\r\n\rInstallare i pacchetti: ") +
                      mancanti.join(QStringLiteral(", ")) + QLatin1Char('.');
        return;
    }
    m_api = carica(elenco.value(0));
    // With one language there is nothing to read again in.
    m_tutteProvate = elenco.size() < 2;
    if (!m_api)
        m_messaggio = QStringLiteral("Attenzione: i dati delle lingue per il riconoscimento del testo non "
                                     "si possono caricare.\n\r\n\rReinstallare i pacchetti ") +
                      pacchetto(QStringLiteral("ita")) + QStringLiteral(", ") + pacchetto(QStringLiteral("lat")) +
                      QStringLiteral(" e ") + pacchetto(QStringLiteral("eng")) + QLatin1Char('.');
}

std::unique_ptr<tesseract::TessBaseAPI> Riconoscitore::carica(const QString &lingue)
{
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    const QByteArray cartella = QFile::encodeName(m_cartella);
    if (api->Init(cartella.constData(), lingue.toLatin1().constData(), tesseract::OEM_LSTM_ONLY) != 0)
        return nullptr;
    // The engine prints its remarks on a page (a guessed resolution, a
    // blank page) where nobody reads them.
    api->SetVariable("debug_file", "/dev/null");
    // One uniform block, the library's default, reads a page of two
    // columns straight across them.
    api->SetPageSegMode(tesseract::PSM_AUTO);
    return api;
}

tesseract::TessBaseAPI *Riconoscitore::motore()
{
    if (!pronto())
        return nullptr;
    if (!m_tutteProvate) {
        m_tutteProvate = true;
        m_tutte = carica(m_lingue);
    }
    return m_tutte ? m_tutte.get() : m_api.get();
}

bool daRileggere(const QString &testo, int confidenza)
{
    const QString lingua = linguaDiTesto(testo);
    return confidenza < kConfidenzaSicura || (!lingua.isEmpty() && lingua != QStringLiteral("Italiano"));
}

Riconoscitore::~Riconoscitore()
{
    for (auto *api : {m_api.get(), m_tutte.get()})
        if (api)
            api->End();
}

void Riconoscitore::unThreadPerPagina()
{
    // No nested team: each parallel region of the engine runs on the
    // thread that reaches it.
    omp_set_max_active_levels(0);
}

EsitoLettura Riconoscitore::leggi(const QImage &immagine, const std::atomic_bool *annulla,
                                  const AvanzamentoLettura &avanzamento)
{
    if (!pronto())
        return {EsitoLettura::Stato::DatiMancanti, {}, m_messaggio};
    if (immagine.isNull() || immagine.width() < 3 || immagine.height() < 3)
        return {EsitoLettura::Stato::Illeggibile, {}, kMessaggioScansioneIlleggibile};
    const QImage grigia = immagine.convertToFormat(QImage::Format_Grayscale8);
    m_dimensione = grigia.size();
    const int dpi = dpiImmagine(immagine);
    m_riletta = false;
    // The first reading's progress runs to 99: a second one may follow.
    const AvanzamentoLettura primo = [&avanzamento](int p) {
        if (avanzamento)
            avanzamento(qMin(p, 99));
    };
    m_api->SetPageSegMode(tesseract::PSM_AUTO);
    EsitoLettura esito = riconosci(*m_api, grigia, dpi, annulla, primo);
    tesseract::PageSegMode modo = tesseract::PSM_AUTO;
    if (esito.letto()) {
        // A page of one column whose layout left lines out is read again as
        // one block, which keeps them; the better reading stays.
        const QVector<QRect> blocchi = blocchiDiTesto(*m_api);
        if (unaColonna(blocchi) && righeFuoriDaiBlocchi(grigia, blocchi) > kRighePerse) {
            const int confidenza = m_confidenza;
            m_api->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
            EsitoLettura blocco = riconosci(*m_api, grigia, dpi, annulla, {});
            m_api->SetPageSegMode(tesseract::PSM_AUTO);
            if (!blocco.letto() || peso(blocco, m_confidenza) > peso(esito, confidenza)) {
                esito = blocco;
                modo = tesseract::PSM_SINGLE_BLOCK;
            } else {
                m_confidenza = confidenza;
            }
        }
    }
    m_unBlocco = modo == tesseract::PSM_SINGLE_BLOCK;
    if (esito.letto() && daRileggere(esito.testo, m_confidenza)) {
        const int confidenza = m_confidenza;
        tesseract::TessBaseAPI *tutte = m_lingue.contains(QLatin1Char('+')) ? motore() : nullptr;
        if (tutte && tutte != m_api.get()) {
            tutte->SetPageSegMode(modo);
            EsitoLettura diNuovo = riconosci(*tutte, grigia, dpi, annulla, {});
            tutte->SetPageSegMode(tesseract::PSM_AUTO);
            m_riletta = true;
            if (!diNuovo.letto() || m_confidenza >= confidenza)
                esito = diNuovo;
            else
                m_confidenza = confidenza;
        }
    }
    if (esito.letto() && avanzamento)
        avanzamento(100);
    return esito;
}

EsitoLettura Riconoscitore::leggiFile(const QString &percorso, const std::atomic_bool *annulla,
                                      const AvanzamentoLettura &avanzamento)
{
    if (!pronto())
        return {EsitoLettura::Stato::DatiMancanti, {}, m_messaggio};
    // Only a plain file: a FIFO planted in the scan's place would hold the
    // reading, and the work waiting for it, until someone wrote to it.
    QFile file;
    if (!apriFileNormale(file, percorso))
        return {EsitoLettura::Stato::Illeggibile, {}, kMessaggioScansioneIlleggibile};
    QImageReader lettore(&file);
    lettore.setAutoTransform(false);
    return leggi(lettore.read(), annulla, avanzamento);
}

EsitoLettura Riconoscitore::riconosci(tesseract::TessBaseAPI &api, const QImage &grigia, int dpi,
                                      const std::atomic_bool *annulla, const AvanzamentoLettura &avanzamento)
{
    m_confidenza = 0;
    Controllo controllo;
    controllo.annulla = annulla;
    controllo.avanzamento = &avanzamento;
    controllo.monitor.cancel = &annullaLettura;
    controllo.monitor.cancel_this = &controllo;
    if (annulla && annulla->load())
        return {EsitoLettura::Stato::Annullato, {}, {}};
    api.SetImage(grigia.constBits(), grigia.width(), grigia.height(), 1, int(grigia.bytesPerLine()));
    api.SetSourceResolution(dpi);
    const int esito = api.Recognize(&controllo.monitor);
    if (annulla && annulla->load())
        return {EsitoLettura::Stato::Annullato, {}, {}};
    if (esito != 0)
        return {EsitoLettura::Stato::Illeggibile, {}, kMessaggioScansioneIlleggibile};
    std::unique_ptr<char[]> testo(api.GetUTF8Text());
    m_confidenza = api.MeanTextConf();
    return {EsitoLettura::Stato::Letto,
            testo ? QString::fromUtf8(testo.get()) : QString(),
            {},
            codificaParole(paroleDalMotore(&api, m_dimensione))};
}
