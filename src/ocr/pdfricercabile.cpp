#include "ocr/pdfricercabile.h"

#include "ocr/parolelette.h"
#include "ocr/riconoscitore.h"
#include "storage/filenormale.h"
#include "storage/fotopagina.h"
#include "storage/intestazionejpeg.h"
#include "storage/sostituzionefile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QThread>

#include <memory>

const QString kMessaggioPdfSenzaPagine =
    QStringLiteral("Attenzione: nessuna pagina dell'archivio ha una scansione leggibile: il file PDF non è stato "
                   "creato.");

QString messaggioPdfNonScritto(const QString &motivo)
{
    return QStringLiteral("Attenzione: il file PDF ricercabile non è stato scritto: %1.\n\r\n\r"
                          "L'eventuale file precedente è rimasto com'era.")
        .arg(motivo);
}

namespace {

// A text string of a PDF that holds any character: UTF-16 with its byte
// order mark, in hexadecimal.
QByteArray stringaPdf(const QString &testo)
{
    QByteArray utf16("\xfe\xff", 2);
    for (const QChar c : testo) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xff));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

QByteArray voceXref(qint64 posizione)
{
    return QByteArray::number(posizione).rightJustified(10, '0') + " 00000 n \n";
}

// The positions the message names one by one; the others it counts.
constexpr int kPosizioniNominate = 20;

QString elencoPosizioni(const QVector<int> &posizioni)
{
    QStringList nomi;
    for (int k = 0; k < posizioni.size() && k < kPosizioniNominate; ++k)
        nomi.append(QString::number(posizioni.at(k)));
    const qsizetype altre = posizioni.size() - nomi.size();
    if (altre > 0)
        return nomi.join(QStringLiteral(", ")) + QStringLiteral(" e altre %1").arg(altre);
    const QString ultima = nomi.takeLast();
    return nomi.isEmpty() ? ultima : nomi.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultima;
}

QString notaTralasciate(const QVector<int> &posizioni)
{
    if (posizioni.isEmpty())
        return {};
    if (posizioni.size() == 1)
        return QStringLiteral("\n\r\n\rAttenzione: una pagina non è stata inclusa perché la sua scansione non si "
                              "può leggere: la pagina %1.")
            .arg(posizioni.first());
    return QStringLiteral("\n\r\n\rAttenzione: %1 pagine non sono state incluse perché le loro scansioni non si "
                          "possono leggere: le pagine %2.")
        .arg(posizioni.size())
        .arg(elencoPosizioni(posizioni));
}

// A scan read once: the bytes the file held, and what the page shows of
// them. The page is recognised and embedded from these bytes, never from
// the file again, so that another program saving the page meanwhile cannot
// give it the picture of one scan and the text of another.
struct ScansioneLetta {
    QByteArray byte;
    QString firma;

    // Only a plain file: a FIFO planted in the scan's place would hold the
    // export, and the program's end with it, until someone wrote to it.
    bool leggi(const QString &percorso)
    {
        firma = firmaScansione(percorso);
        QFile file;
        if (!apriFileNormale(file, percorso))
            return false;
        byte = file.readAll();
        return !byte.isEmpty();
    }
};

// A picture as the PDF carries it: JPEG bytes, embedded as they are.
struct ImmaginePdf {
    QByteArray jpeg;
    IntestazioneJpeg intestazione;
    // The page's size in points.
    double larghezza = 0;
    double altezza = 0;
};

constexpr int kDpiPredefiniti = 300;

int dpiPlausibili(int dpi)
{
    return dpi >= 70 && dpi <= 2400 ? dpi : kDpiPredefiniti;
}

// Whether the bytes are a whole JPEG of grey or RGB samples, which any
// viewer draws as they are; a CMYK one, one cut short or another format is
// decoded and encoded again.
bool jpegComeLetto(const QByteArray &byte, IntestazioneJpeg *intestazione)
{
    if (!leggiIntestazioneJpeg(byte, intestazione) || (intestazione->componenti != 1 && intestazione->componenti != 3))
        return false;
    // The end marker, maybe followed by padding.
    const qsizetype fine = byte.lastIndexOf(QByteArrayLiteral("\xff\xd9"));
    return fine >= 0 && byte.size() - fine <= 64;
}

ImmaginePdf immaginePdf(const QByteArray &jpeg, const IntestazioneJpeg &intestazione, int dpiX, int dpiY)
{
    ImmaginePdf i;
    i.jpeg = jpeg;
    i.intestazione = intestazione;
    i.larghezza = intestazione.larghezza * 72.0 / dpiX;
    i.altezza = intestazione.altezza * 72.0 / dpiY;
    return i;
}

QByteArray numeroPdf(double v)
{
    QByteArray n = QByteArray::number(v, 'f', 3);
    while (n.contains('.') && (n.endsWith('0') || n.endsWith('.')))
        n.chop(1);
    return n == "-0" ? QByteArray("0") : n;
}

// The invisible words of a page, each stretched over its own box on the
// line it belongs to, in a font whose every glyph is half as wide as high:
// nothing shows, and a viewer selects and finds each word where it is seen.
QByteArray livelloTesto(const ParoleLette &parole, double larghezza, double altezza)
{
    if (parole.parole.isEmpty() || parole.dimensione.isEmpty())
        return {};
    const double fx = larghezza / parole.dimensione.width();
    const double fy = altezza / parole.dimensione.height();
    QByteArray c = "BT\n3 Tr\n/F1 1 Tf\n";
    for (const ParolaLetta &p : parole.parole) {
        const qsizetype n = p.testo.size();
        const double corpo = (p.basso - p.alto) * fy;
        const double ampiezza = p.riquadro.width() * fx;
        if (n == 0 || corpo <= 0 || ampiezza <= 0)
            continue;
        QByteArray codici;
        codici.reserve(n * 4);
        for (const QChar ch : p.testo)
            codici += QByteArray::number(ch.unicode(), 16).rightJustified(4, '0');
        c += numeroPdf(ampiezza / (n * 0.5)) + " 0 0 " + numeroPdf(corpo) + ' ' + numeroPdf(p.riquadro.left() * fx)
            + ' ' + numeroPdf(altezza - p.basso * fy) + " Tm\n<" + codici.toUpper() + "> Tj\n";
    }
    return c + "ET\n";
}

// Writes a PDF object by object, counting where each begins for the
// cross-reference table.
class ScrittorePdf
{
public:
    explicit ScrittorePdf(QIODevice &file)
        : m_file(file)
    {
    }

    bool scrivi(const QByteArray &byte)
    {
        if (m_ok && m_file.write(byte) != byte.size())
            m_ok = false;
        m_posizione += byte.size();
        return m_ok;
    }
    int nuovo()
    {
        m_inizi.append(-1);
        return int(m_inizi.size());
    }
    bool oggetto(int n, const QByteArray &corpo)
    {
        m_inizi[n - 1] = m_posizione;
        return scrivi(QByteArray::number(n) + " 0 obj\n" + corpo + "\nendobj\n");
    }
    bool flusso(int n, const QByteArray &dizionario, const QByteArray &dati)
    {
        m_inizi[n - 1] = m_posizione;
        return scrivi(QByteArray::number(n) + " 0 obj\n<< " + dizionario + " /Length " + QByteArray::number(dati.size())
                      + " >>\nstream\n")
            && scrivi(dati) && scrivi("\nendstream\nendobj\n");
    }
    bool chiudi(int radice, int info)
    {
        const qint64 xref = m_posizione;
        QByteArray tabella = "xref\n0 " + QByteArray::number(m_inizi.size() + 1) + "\n0000000000 65535 f \n";
        for (const qint64 inizio : m_inizi)
            tabella += voceXref(qMax<qint64>(0, inizio));
        tabella += "trailer\n<< /Size " + QByteArray::number(m_inizi.size() + 1) + " /Root "
            + QByteArray::number(radice) + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n"
            + QByteArray::number(xref) + "\n%%EOF\n";
        return scrivi(tabella);
    }
    bool ok() const { return m_ok; }

private:
    QIODevice &m_file;
    qint64 m_posizione = 0;
    QVector<qint64> m_inizi;
    bool m_ok = true;
};

// The font of the invisible words: two bytes a character, each its Unicode
// code, every one drawn by the empty glyph of the engine's glyphless font
// (when its data has it; a viewer draws nothing of it either way).
bool scriviCarattere(ScrittorePdf &pdf, int tipo0, const QString &cartellaDati)
{
    const int cid = pdf.nuovo();
    const int descrittore = pdf.nuovo();
    const int mappa = pdf.nuovo();
    const int unicode = pdf.nuovo();
    QByteArray programma;
    QFile ttf(cartellaDati + QStringLiteral("/pdf.ttf"));
    if (ttf.size() < (1 << 20) && ttf.open(QIODevice::ReadOnly))
        programma = ttf.readAll();
    const int file = programma.isEmpty() ? 0 : pdf.nuovo();
    // Every code to glyph 1.
    QByteArray glifi;
    glifi.reserve(2 * 65536);
    for (int k = 0; k < 65536; ++k)
        glifi.append('\0').append('\1');
    const QByteArray compressi = qCompress(glifi).mid(4); // without Qt's own length
    const QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                            "1 beginbfrange\n<0000> <FFFF> <0000>\nendbfrange\n"
                            "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    const QByteArray r = " 0 R";
    return pdf.oggetto(tipo0,
                       "<< /Type /Font /Subtype /Type0 /BaseFont /GlyphLessFont /Encoding /Identity-H "
                       "/DescendantFonts ["
                           + QByteArray::number(cid) + r + "] /ToUnicode " + QByteArray::number(unicode) + r + " >>")
        && pdf.oggetto(cid,
                       "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /GlyphLessFont /CIDSystemInfo "
                       "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
                           + QByteArray::number(descrittore) + r + " /DW 500 /CIDToGIDMap " + QByteArray::number(mappa)
                           + r + " >>")
        && pdf.oggetto(descrittore,
                       "<< /Type /FontDescriptor /FontName /GlyphLessFont /Flags 5 /FontBBox "
                       "[0 0 500 1000] /ItalicAngle 0 /Ascent 1000 /Descent 0 /CapHeight 1000 "
                       "/StemV 80"
                           + (file ? " /FontFile2 " + QByteArray::number(file) + r : QByteArray()) + " >>")
        && pdf.flusso(mappa, "/Filter /FlateDecode", compressi) && pdf.flusso(unicode, QByteArray(), cmap)
        && (!file || pdf.flusso(file, "/Length1 " + QByteArray::number(programma.size()), programma));
}

} // namespace

EsportazionePdf::EsportazionePdf(const QVector<PaginaPdf> &pagine, const QString &titolo,
                                 const QString &destinazione, const QString &cartellaDati, QObject *parent)
    : QObject(parent)
    , m_pagine(pagine)
    , m_titolo(titolo)
    , m_destinazione(destinazione)
    , m_cartellaDati(cartellaDati)
{
}

EsportazionePdf::~EsportazionePdf()
{
    m_annulla = true;
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void EsportazionePdf::avvia()
{
    if (m_thread)
        return;
    m_thread = QThread::create([this] {
        QString messaggio;
        const bool riuscita = esporta(messaggio);
        QMetaObject::invokeMethod(this, [this, riuscita, messaggio] { emit finita(riuscita, messaggio); },
                                  Qt::QueuedConnection);
    });
    m_thread->start();
}

void EsportazionePdf::annulla()
{
    m_annulla = true;
}

bool EsportazionePdf::esporta(QString &messaggio)
{
    QVector<int> tralasciate;
    bool senzaPagine = false;
    m_messaggioMotore.clear();
    // Like every other file of the program: a file of its own, renamed over
    // the destination when whole; a link standing there is replaced, what it
    // points to never written.
    QString motivo;
    const bool scritto = sostituisciFile(
        m_destinazione, [&](QIODevice &file) { return scriviPdf(file, tralasciate, senzaPagine); }, &motivo);
    if (m_annulla)
        return false;
    if (!m_messaggioMotore.isEmpty()) {
        messaggio = m_messaggioMotore;
        return false;
    }
    if (senzaPagine) {
        messaggio = kMessaggioPdfSenzaPagine;
        return false;
    }
    if (!scritto) {
        messaggio = messaggioPdfNonScritto(motivo);
        return false;
    }
    messaggio = notaTralasciate(tralasciate);
    return true;
}

bool EsportazionePdf::scriviPdf(QIODevice &file, QVector<int> &tralasciate, bool &senzaPagine)
{
    ScrittorePdf pdf(file);
    const int catalogo = pdf.nuovo();
    const int albero = pdf.nuovo();
    const int info = pdf.nuovo();
    const int carattere = pdf.nuovo();
    const int schema = pdf.nuovo();
    const QString cartellaDati = m_cartellaDati.isEmpty() ? cartellaDatiLingueSistema() : m_cartellaDati;
    // The engine is loaded only for a page whose words were not kept.
    std::unique_ptr<Riconoscitore> motore;
    QVector<int> oggettiPagine;
    QStringList titoli;
    m_lette.clear();
    m_senzaLettura = 0;
    if (!pdf.scrivi("%PDF-1.5\n%\xe2\xe3\xcf\xd3\n") || !scriviCarattere(pdf, carattere, cartellaDati))
        return false;
    for (int k = 0; k < m_pagine.size() && !m_annulla; ++k) {
        const PaginaPdf &pagina = m_pagine.at(k);
        ScansioneLetta scansione;
        ImmaginePdf immagine;
        ParoleLette parole;
        bool leggibile = scansione.leggi(pagina.scansione);
        IntestazioneJpeg intestazione;
        const bool comeLetta = leggibile && jpegComeLetto(scansione.byte, &intestazione);
        const bool paroleTenute = comeLetta && !pagina.firmaParole.isEmpty() && pagina.firmaParole == scansione.firma
            && decodificaParole(pagina.parole, &parole);
        QImage decodificata;
        if (leggibile && (!comeLetta || !paroleTenute)) {
            decodificata = decodificaFoto(scansione.byte);
            leggibile = !decodificata.isNull();
        }
        if (leggibile && comeLetta) {
            immagine = immaginePdf(scansione.byte, intestazione, dpiPlausibili(intestazione.dpiX),
                                   dpiPlausibili(intestazione.dpiY));
        } else if (leggibile) {
            // Laid on white and encoded once, as the program saves a scan.
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            IntestazioneJpeg nuova;
            leggibile = buffer.open(QIODevice::WriteOnly) && scriviJpeg(buffer, decodificata)
                && leggiIntestazioneJpeg(jpeg, &nuova);
            if (leggibile)
                immagine = immaginePdf(jpeg, nuova, dpiPlausibili(qRound(decodificata.dotsPerMeterX() * 0.0254)),
                                       dpiPlausibili(qRound(decodificata.dotsPerMeterY() * 0.0254)));
        }
        if (leggibile && paroleTenute) {
            ++m_senzaLettura;
        } else if (leggibile) {
            if (!motore)
                motore = std::make_unique<Riconoscitore>(m_cartellaDati);
            if (!motore->pronto()) {
                m_messaggioMotore = motore->messaggioErrore();
                return false;
            }
            const EsitoLettura esito = motore->leggi(decodificata, &m_annulla);
            if (esito.stato == EsitoLettura::Stato::Annullato)
                return false;
            leggibile = esito.letto() && decodificaParole(esito.parole, &parole);
            if (leggibile)
                m_lette.append(
                    {pagina.posizione, esito.testo, scansione.firma, improntaDi(scansione.byte), esito.parole});
        }
        if (leggibile) {
            const int pagine = pdf.nuovo();
            const int contenuto = pdf.nuovo();
            const int figura = pdf.nuovo();
            const QByteArray l = numeroPdf(immagine.larghezza);
            const QByteArray a = numeroPdf(immagine.altezza);
            const QByteArray disegno = "q\n" + l + " 0 0 " + a + " 0 0 cm\n/Im0 Do\nQ\n"
                + livelloTesto(parole, immagine.larghezza, immagine.altezza);
            const bool grigia = immagine.intestazione.componenti == 1;
            if (!pdf.flusso(figura,
                            "/Type /XObject /Subtype /Image /Width "
                                + QByteArray::number(immagine.intestazione.larghezza) + " /Height "
                                + QByteArray::number(immagine.intestazione.altezza) + " /ColorSpace "
                                + (grigia ? "/DeviceGray" : "/DeviceRGB") + " /BitsPerComponent 8 /Filter /DCTDecode",
                            immagine.jpeg)
                || !pdf.flusso(contenuto, QByteArray(), disegno)
                || !pdf.oggetto(pagine,
                                "<< /Type /Page /Parent " + QByteArray::number(albero) + " 0 R /MediaBox [0 0 " + l
                                    + ' ' + a + "] /Contents " + QByteArray::number(contenuto)
                                    + " 0 R /Resources << /XObject << /Im0 " + QByteArray::number(figura)
                                    + " 0 R >> /Font << /F1 " + QByteArray::number(carattere) + " 0 R >> >> >>"))
                return false;
            oggettiPagine.append(pagine);
            titoli.append(pagina.titolo);
        } else {
            tralasciate.append(pagina.posizione);
        }
        const int fatte = k + 1;
        QMetaObject::invokeMethod(
            this, [this, fatte] { emit avanzamento(fatte, int(m_pagine.size())); }, Qt::QueuedConnection);
    }
    if (m_annulla)
        return false;
    if (oggettiPagine.isEmpty()) {
        senzaPagine = true;
        return false;
    }
    // The page tree, a bookmark per page, the catalogue opening on them.
    QByteArray figli;
    for (const int p : oggettiPagine)
        figli += QByteArray::number(p) + " 0 R ";
    if (!pdf.oggetto(
            albero, "<< /Type /Pages /Kids [" + figli + "] /Count " + QByteArray::number(oggettiPagine.size()) + " >>"))
        return false;
    QVector<int> voci;
    for (qsizetype k = 0; k < oggettiPagine.size(); ++k)
        voci.append(pdf.nuovo());
    for (qsizetype k = 0; k < voci.size(); ++k) {
        QByteArray voce = "<< /Title " + stringaPdf(titoli.at(k)) + " /Parent " + QByteArray::number(schema) + " 0 R";
        if (k > 0)
            voce += " /Prev " + QByteArray::number(voci.at(k - 1)) + " 0 R";
        if (k + 1 < voci.size())
            voce += " /Next " + QByteArray::number(voci.at(k + 1)) + " 0 R";
        voce += " /Dest [" + QByteArray::number(oggettiPagine.at(k)) + " 0 R /Fit] >>";
        if (!pdf.oggetto(voci.at(k), voce))
            return false;
    }
    return pdf.oggetto(schema,
                       "<< /Type /Outlines /First " + QByteArray::number(voci.first()) + " 0 R /Last "
                           + QByteArray::number(voci.last()) + " 0 R /Count " + QByteArray::number(voci.size()) + " >>")
        && pdf.oggetto(catalogo,
                       "<< /Type /Catalog /Pages " + QByteArray::number(albero) + " 0 R /Outlines "
                           + QByteArray::number(schema) + " 0 R /PageMode /UseOutlines >>")
        && pdf.oggetto(info, "<< /Title " + stringaPdf(m_titolo) + " /Producer (Velmora) >>")
        && pdf.chiudi(catalogo, info) && !m_annulla;
}
