#include "ocr/riconoscitore.h"

#include "ocr/parolelette.h"
#include "ocr/letturatesto.h"
#include "storage/filenormale.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>

// The OpenMP runtime's own call, declared here so that nothing else of the
// program compiles for OpenMP.
extern "C" void omp_set_max_active_levels(int livelli);

const char *const kLingueLettura = "ita+lat+eng";

const QString kMessaggioScansioneIlleggibile =
    QStringLiteral("Attenzione: la scansione della pagina non si può leggere e il suo testo non è stato "
                   "riconosciuto.\n\r\n\rCaricare di nuovo la foto della pagina e riprovare.");

namespace {

// Pictures carry their resolution seldom and wrongly often; outside a
// plausible range, the resolution scans are usually made at.
constexpr int kDpiPredefiniti = 300;

int dpiImmagine(const QImage &immagine)
{
    const int dpi = qRound(immagine.dotsPerMeterX() * 0.0254);
    return dpi >= 70 && dpi <= 2400 ? dpi : kDpiPredefiniti;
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
    EsitoLettura esito = riconosci(*m_api, grigia, dpi, annulla, primo);
    if (esito.letto() && daRileggere(esito.testo, m_confidenza)) {
        const int confidenza = m_confidenza;
        tesseract::TessBaseAPI *tutte = m_lingue.contains(QLatin1Char('+')) ? motore() : nullptr;
        if (tutte && tutte != m_api.get()) {
            EsitoLettura diNuovo = riconosci(*tutte, grigia, dpi, annulla, {});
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
