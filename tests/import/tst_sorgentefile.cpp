/*
 * Checks SorgenteFile, which takes files and folders and hands out their pages one by one through
 * prossima(), along with precedeNaturale's ordering and filtriFormatiLeggibili's dialog filters.
 * initTestCase writes every fixture into one temporary folder: JPEGs at qualities the program
 * never uses, a PNG, a hand-built multi-page TIFF, hand-built PDFs with a classic or a compressed
 * offset table, a text PDF drawn by QPdfWriter, and broken files. pagine drives a source over each
 * row and checks each page's origin, whether the JPEG bytes pass through untouched, the decoded
 * size and resolution, and the skipped files with their reasons. The PDF and TIFF builders work in
 * bytes so the tests control every structural detail.
 */
#include "import/ordinenaturale.h"
#include "import/sorgentefile.h"
#include "support/immagini_supporto.h"
#include "support/supporto.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One page of a hand-made PDF: a JPEG drawn over the given rectangle (in
// points) of a page of the given size.
struct PaginaJpeg {
    // Embedded byte for byte as a DCTDecode image, so a source that passes it through must return
    // these exact bytes.
    QByteArray jpeg;
    // Written as the image's /Width and /Height.
    QSize pixel;
    // The MediaBox in points, rounded to whole numbers.
    QSizeF pagina;
    // Where the image is drawn, through the content stream's cm matrix.
    QRectF posto;
};

QByteArray zlib(const QByteArray &dati)
{
    // qCompress puts the uncompressed length in front as 4 bytes; dropping them leaves the bare
    // zlib stream that /FlateDecode expects.
    return qCompress(dati).mid(4); // without Qt's length in front
}

QByteArray n(qint64 v)
{
    return QByteArray::number(v);
}

QByteArray flusso(const QByteArray &dizionario, const QByteArray &dati)
{
    // /Length counts only the data, not the newlines around it.
    return "<< " + dizionario + " /Length " + n(dati.size()) + " >>\nstream\n" + dati + "\nendstream";
}

// A PDF as a scanner writes one: each page a JPEG and a few operators that
// place it. Pages are written last first, so that their order in the file
// is not the document's. `compatto`: the page objects in a compressed object
// stream and the table of offsets in a compressed stream with a predictor,
// as recent writers do; otherwise the classic table.
QByteArray pdfDiJpeg(const QList<PaginaJpeg> &pagine, bool compatto)
{
    const int quante = int(pagine.size());
    // Object numbering: 1 is the catalog, 2 the page tree, and page k takes 3+3k, with its
    // contents at 4+3k and its image at 5+3k. Two pages use objects 3 to 8.
    const auto numPagina = [](int k) { return 3 + 3 * k; };
    // The bytes above 127 in the comment line mark the file as binary.
    QByteArray out = "%PDF-1.5\n%\xe2\xe3\xcf\xd3\n";
    QMap<int, qint64> posizioni;
    // Records each object's byte offset for the table of offsets.
    const auto scrivi = [&](int num, const QByteArray &corpo) {
        posizioni[num] = out.size();
        out += n(num) + " 0 obj\n" + corpo + "\nendobj\n";
    };
    QByteArray figli;
    for (int k = 0; k < quante; ++k)
        figli += n(numPagina(k)) + " 0 R ";
    // Dictionaries are held back, not written at once: the classic layout writes them after the
    // streams, and the compact one packs them into the object stream, where streams may not go.
    QList<QPair<int, QByteArray>> dizionari{
        {1, "<< /Type /Catalog /Pages 2 0 R >>"},
        {2, "<< /Type /Pages /Kids [" + figli + "] /Count " + n(quante) + " >>"},
    };
    // Last page first, so the objects' order in the file is the reverse of the page order.
    for (int k = quante - 1; k >= 0; --k) {
        const PaginaJpeg &p = pagine.at(k);
        const int pag = numPagina(k);
        dizionari.append({pag,
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + n(qRound(p.pagina.width())) + ' '
                              + n(qRound(p.pagina.height())) + "] /Resources << /XObject << /Im0 " + n(pag + 2)
                              + " 0 R >> >> /Contents " + n(pag + 1) + " 0 R >>"});
        // The cm matrix maps the image's unit square onto posto: scaled to its width and height
        // and moved to its corner.
        const QByteArray disegno = "q " + QByteArray::number(p.posto.width()) + " 0 0 "
            + QByteArray::number(p.posto.height()) + ' ' + QByteArray::number(p.posto.x()) + ' '
            + QByteArray::number(p.posto.y()) + " cm /Im0 Do Q";
        // The contents stream is compressed only in the compact layout.
        scrivi(pag + 1, compatto ? flusso("/Filter /FlateDecode", zlib(disegno)) : flusso("", disegno));
        scrivi(pag + 2,
               flusso("/Type /XObject /Subtype /Image /Width " + n(p.pixel.width()) + " /Height " + n(p.pixel.height())
                          + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode",
                      p.jpeg));
    }
    // One past the highest object number written so far: 9 for two pages.
    const int dimensione = numPagina(quante);
    if (!compatto) {
        for (const auto &[num, diz] : std::as_const(dizionari))
            scrivi(num, diz);
        const qint64 tabella = out.size();
        // Subsection 0..dimensione-1, with object 0 as the free head; each row is 20 bytes, a
        // 10-digit offset, generation and flag.
        out += "xref\n0 " + n(dimensione) + "\n0000000000 65535 f \n";
        // Objects 1 to dimensione-1 have all been written by now, so each has an offset.
        for (int i = 1; i < dimensione; ++i)
            out += QByteArray::number(posizioni[i]).rightJustified(10, '0') + " 00000 n \n";
        out += "trailer\n<< /Size " + n(dimensione) + " /Root 1 0 R >>\nstartxref\n" + n(tabella) + "\n%%EOF\n";
        return out;
    }
    // The object stream and the offset stream take the next two numbers.
    const int numFlusso = dimensione;
    const int numTabella = dimensione + 1;
    QByteArray testa, corpo;
    QMap<int, int> indici;
    for (const auto &[num, diz] : std::as_const(dizionari)) {
        // The right side is evaluated before the key is inserted, so the indices run 0, 1, 2... in
        // the order the dictionaries are packed.
        indici[num] = int(indici.size());
        // The header holds "number offset" pairs, with offsets counted from /First, the header's
        // own length.
        testa += n(num) + ' ' + n(corpo.size()) + ' ';
        corpo += diz + '\n';
    }
    scrivi(numFlusso,
           flusso("/Type /ObjStm /N " + n(dizionari.size()) + " /First " + n(testa.size()) + " /Filter /FlateDecode",
                  zlib(testa + corpo)));
    // Recorded before writing, so the offset stream lists itself as a direct object.
    posizioni[numTabella] = out.size();
    // Rows of 1 + 4 + 2 bytes, each stored as its difference from the row
    // above (PNG's "Up").
    QByteArray righe;
    QByteArray sopra(7, '\0');
    // One 7-byte row for every object from 0 to the offset stream: type 2 with stream number and
    // index for packed objects, type 1 with the byte offset for direct ones, and all zeros (free)
    // for object 0.
    for (int i = 0; i <= numTabella; ++i) {
        QByteArray r(7, '\0');
        // Writes v big-endian into larghezza bytes starting at da.
        const auto metti = [&r](int da, int larghezza, qint64 v) {
            for (int b = larghezza - 1; b >= 0; --b, v >>= 8)
                r[da + b] = char(v & 0xff);
        };
        if (indici.contains(i)) {
            metti(0, 1, 2);
            metti(1, 4, numFlusso);
            metti(5, 2, indici[i]);
        } else if (posizioni.contains(i)) {
            metti(0, 1, 1);
            metti(1, 4, posizioni[i]);
        }
        // Each row opens with PNG filter type 2; its bytes are differences modulo 256 from the row
        // above, and the first row is taken against zeros.
        righe += '\x02';
        for (int b = 0; b < 7; ++b)
            righe += char((quint8(r[b]) - quint8(sopra[b])) & 0xff);
        sopra = r;
    }
    // Written directly rather than through scrivi; /Predictor 12 and /Columns 7 tell the reader to
    // undo the differences.
    out += n(numTabella) + " 0 obj\n"
        + flusso("/Type /XRef /Size " + n(numTabella + 1)
                     + " /W [1 4 2] /Root 1 0 R /Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 7 >>",
                 zlib(righe))
        + "\nendobj\nstartxref\n" + n(posizioni[numTabella]) + "\n%%EOF\n";
    return out;
}

// A TIFF of several pages, uncompressed RGB, each with its resolution.
QByteArray tiffDiPagine(const QList<QImage> &pagine, int dpi)
{
    // Little-endian "II", 42, then the first directory's offset, left at zero until the first page
    // fills it in.
    QByteArray out("II*\0\0\0\0\0", 8);
    const auto u16 = [](QByteArray &b, quint32 v) {
        b += char(v & 0xff);
        b += char((v >> 8) & 0xff);
    };
    const auto u32 = [&u16](QByteArray &b, quint32 v) {
        u16(b, v & 0xffff);
        u16(b, v >> 16);
    };
    // The position of the link to patch; it starts at the header's link and moves to each
    // directory's trailing link.
    qsizetype collegamento = 4; // where the offset of the next page goes
    for (const QImage &pagina : pagine) {
        const QImage rgb = pagina.convertToFormat(QImage::Format_RGB888);
        // Each page's pixels come first, as one strip of width×3 bytes per row; scanline padding
        // is not copied.
        const quint32 pixel = quint32(out.size());
        for (int y = 0; y < rgb.height(); ++y)
            out.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
        // The three 8-bit sample sizes and the dpi/1 resolution are written ahead of the
        // directory, because values over 4 bytes go there by offset.
        const quint32 bit = quint32(out.size());
        u16(out, 8);
        u16(out, 8);
        u16(out, 8);
        const quint32 risoluzione = quint32(out.size());
        u32(out, quint32(dpi));
        u32(out, 1);
        // A directory must start on an even offset.
        if (out.size() % 2)
            out += '\0';
        const quint32 dir = quint32(out.size());
        // Points the previous link, from the header or the last page, at this directory.
        for (int b = 0; b < 4; ++b)
            out[collegamento + b] = char((dir >> (8 * b)) & 0xff);
        // Entries as tag, type, count, value: width, height, bits per sample, no compression, RGB,
        // strip offset, 3 samples, the whole image as one strip, its byte count, X and Y
        // resolution, and the unit in inches. The tags are in ascending order, as TIFF requires.
        const QList<std::array<quint32, 4>> voci{
            {256, 4, 1, quint32(rgb.width())},
            {257, 4, 1, quint32(rgb.height())},
            {258, 3, 3, bit},
            {259, 3, 1, 1},
            {262, 3, 1, 2},
            {273, 4, 1, pixel},
            {277, 3, 1, 3},
            {278, 4, 1, quint32(rgb.height())},
            {279, 4, 1, quint32(rgb.width() * rgb.height() * 3)},
            {282, 5, 1, risoluzione},
            {283, 5, 1, risoluzione},
            {296, 3, 1, 2},
        };
        u16(out, quint32(voci.size()));
        for (const auto &[tag, tipo, quanti, valore] : voci) {
            u16(out, tag);
            u16(out, tipo);
            u32(out, quanti);
            // A single SHORT sits in the first two bytes of the 4-byte value field, padded with
            // zero.
            if (tipo == 3 && quanti == 1) {
                u16(out, valore);
                u16(out, 0);
            } else {
                u32(out, valore);
            }
        }
        // The final link stays 0 and ends the chain of pages.
        collegamento = out.size();
        u32(out, 0);
    }
    return out;
}

// A picture JPEG leaves recognisably itself: a colour field with a band,
// so that page order and orientation both show.
QImage campione(const QSize &dimensione, const QColor &colore)
{
    QImage img = tinta(dimensione, colore);
    QPainter p(&img);
    p.fillRect(QRect(0, 0, dimensione.width(), dimensione.height() / 8), Qt::black);
    return img;
}

// Any pixel darker than 100 in grey counts as ink; a page rendered all white gives false.
bool haInchiostro(const QImage &pagina)
{
    const QImage grigia = pagina.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grigia.height(); ++y) {
        const uchar *riga = grigia.constScanLine(y);
        for (int x = 0; x < grigia.width(); ++x)
            if (riga[x] < 100)
                return true;
    }
    return false;
}

// A4 in PDF points.
constexpr QSizeF kA4(595, 842);

} // namespace

class TestSorgenteFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagine_data();
    void pagine();
    void precedeNaturale_data();
    void precedeNaturale();
    void cartellaInOrdineNaturale();
    void filtriDelDialogo();

private:
    QString percorso(const QString &nome) const { return m_dir.filePath(nome); }

    // Holds every fixture for the whole run; it is removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // Kept so pages can be compared with the exact bytes they must pass through.
    QByteArray m_jpegA;
    QByteArray m_jpegB;
};

void TestSorgenteFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Encoded at a quality the program never uses: a re-encoding shows.
    m_jpegA = codifica(conDpi(campione(QSize(620, 877), QColor(200, 40, 40)), 75), "JPG", 61);
    // A different colour and quality from m_jpegA, so the two PDF pages can be told apart.
    m_jpegB = codifica(conDpi(campione(QSize(620, 877), QColor(40, 40, 200)), 75), "JPG", 62);
    QVERIFY(scriviFile(percorso("scansione.jpg"), m_jpegA));
    QVERIFY(scriviFile(percorso("disegno.png"), codifica(conDpi(campione(QSize(300, 400), Qt::green), 150), "PNG")));
    // Three sizes, so each decoded page shows which of the three it is.
    QVERIFY(scriviFile(percorso("tre.tif"),
                       tiffDiPagine({campione(QSize(100, 140), Qt::red), campione(QSize(120, 160), Qt::green),
                                     campione(QSize(140, 180), Qt::blue)},
                                    200)));
    // Each JPEG covers its whole page, so the pages can be taken as their bytes.
    const QList<PaginaJpeg> pieni{{m_jpegA, QSize(620, 877), kA4, QRectF(QPointF(0, 0), kA4)},
                                  {m_jpegB, QSize(620, 877), kA4, QRectF(QPointF(0, 0), kA4)}};
    // The same two pages in both table layouts.
    QVERIFY(scriviFile(percorso("scansioni.pdf"), pdfDiJpeg(pieni, false)));
    QVERIFY(scriviFile(percorso("compatto.pdf"), pdfDiJpeg(pieni, true)));
    // The same JPEG on a page it does not fill: the page is more than the
    // scan, and must be rendered.
    QVERIFY(scriviFile(percorso("margine.pdf"),
                       pdfDiJpeg({{m_jpegA, QSize(620, 877), kA4, QRectF(50, 50, 300, 424)}}, false)));
    {
        // The block ends the painter and the writer, so testo.pdf is complete before any test
        // reads it.
        QPdfWriter pdf(percorso("testo.pdf"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        QPainter p(&pdf);
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPointSize(24);
        p.setFont(f);
        p.drawText(QPointF(200, 400), QStringLiteral("Lettera al priore"));
        pdf.newPage();
        p.drawText(QPointF(200, 400), QStringLiteral("Seconda pagina"));
    }
    // Opens with a ZIP signature but holds no page.
    QVERIFY(scriviFile(percorso("appunti.odt"), "PK\x03\x04 non una pagina"));
    // A valid JPEG cut to 40 bytes.
    QVERIFY(scriviFile(percorso("rotta.jpg"), m_jpegA.left(40)));
    // A PDF header with no body.
    QVERIFY(scriviFile(percorso("finto.pdf"), "%PDF-1.4\nnient'altro"));
}

void TestSorgenteFile::pagine_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<bool>("decodifica");
    QTest::addColumn<QStringList>("origini");
    // Per page: the bytes it must come with (empty: to be encoded), the
    // decoded size and resolution (empty: not decoded).
    QTest::addColumn<QList<QByteArray>>("jpeg");
    QTest::addColumn<QList<QSize>>("dimensioni");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QStringList>("saltate");

    // A4 at 300 dpi: 595×300/72 gives 2479 and 842×300/72 gives 3508, both truncated.
    const QSize a4a300(2479, 3508);
    const QSize nessuna(0, 0); // not decoded
    QTest::newRow("JPEG: i suoi byte") << QStringList{"scansione.jpg"} << true << QStringList{"scansione.jpg"}
                                       << QList<QByteArray>{m_jpegA} << QList<QSize>{QSize(620, 877)} << 75
                                       << QStringList();
    // Without decoding the image stays null, whose size is 0×0, so the dpi column goes unchecked.
    QTest::newRow("JPEG senza lettura: byte e nient'altro")
        << QStringList{"scansione.jpg"} << false << QStringList{"scansione.jpg"} << QList<QByteArray>{m_jpegA}
        << QList<QSize>{nessuna} << 0 << QStringList();
    // Empty bytes: the PNG has no JPEG to pass through and must be encoded.
    QTest::newRow("PNG") << QStringList{"disegno.png"} << true << QStringList{"disegno.png"}
                         << QList<QByteArray>{QByteArray()} << QList<QSize>{QSize(300, 400)} << 150 << QStringList();
    // A file of several pages names each one ", pagina N".
    QTest::newRow("TIFF di tre pagine") << QStringList{"tre.tif"} << true
                                        << QStringList{"tre.tif, pagina 1", "tre.tif, pagina 2", "tre.tif, pagina 3"}
                                        << QList<QByteArray>{{}, {}, {}}
                                        << QList<QSize>{QSize(100, 140), QSize(120, 160), QSize(140, 180)} << 200
                                        << QStringList();
    // Document order, even though the pages are stored last first in the file.
    QTest::newRow("PDF di JPEG: i loro byte")
        << QStringList{"scansioni.pdf"} << true << QStringList{"scansioni.pdf, pagina 1", "scansioni.pdf, pagina 2"}
        << QList<QByteArray>{m_jpegA, m_jpegB} << QList<QSize>{QSize(620, 877), QSize(620, 877)} << 75 << QStringList();
    QTest::newRow("PDF compresso di JPEG: i loro byte")
        << QStringList{"compatto.pdf"} << false << QStringList{"compatto.pdf, pagina 1", "compatto.pdf, pagina 2"}
        << QList<QByteArray>{m_jpegA, m_jpegB} << QList<QSize>{nessuna, nessuna} << 0 << QStringList();
    // A single page, so its origin is the bare file name; it is rendered at 300 dpi instead of
    // passing the JPEG through.
    QTest::newRow("PDF con un JPEG che non riempie la pagina: resa")
        << QStringList{"margine.pdf"} << true << QStringList{"margine.pdf"} << QList<QByteArray>{QByteArray()}
        << QList<QSize>{QSize(2479, 3508)} << 300 << QStringList();
    QTest::newRow("PDF di testo: resa a 300 dpi")
        << QStringList{"testo.pdf"} << true << QStringList{"testo.pdf, pagina 1", "testo.pdf, pagina 2"}
        << QList<QByteArray>{{}, {}} << QList<QSize>{a4a300, a4a300} << 300 << QStringList();
    // The good file is still read; the skipped ones are listed by name, not in the order given,
    // and manca.png does not exist.
    QTest::newRow("illeggibili saltati e nominati")
        << QStringList{"rotta.jpg", "appunti.odt", "scansione.jpg", "finto.pdf", "manca.png"} << true
        << QStringList{"scansione.jpg"} << QList<QByteArray>{m_jpegA} << QList<QSize>{QSize(620, 877)} << 75
        << QStringList{"appunti.odt: formato non riconosciuto", "finto.pdf: PDF danneggiato",
                       "manca.png: file non leggibile", "rotta.jpg: immagine danneggiata"};
    // The damaged JPEG is caught even when nothing is decoded.
    QTest::newRow("JPEG rotto saltato anche senza lettura")
        << QStringList{"rotta.jpg"} << false << QStringList() << QList<QByteArray>() << QList<QSize>() << 0
        << QStringList{"rotta.jpg: immagine danneggiata"};
}

void TestSorgenteFile::pagine()
{
    QFETCH(QStringList, file);
    QFETCH(bool, decodifica);
    QFETCH(QStringList, origini);
    QFETCH(QList<QByteArray>, jpeg);
    QFETCH(QList<QSize>, dimensioni);
    QFETCH(int, dpi);
    QFETCH(QStringList, saltate);

    QStringList percorsi;
    for (const QString &f : std::as_const(file))
        percorsi.append(percorso(f));
    SorgenteFile sorgente(percorsi, decodifica);
    QStringList trovate;
    int k = 0;
    // Reads until prossima returns no page.
    while (const std::optional<PaginaInArrivo> p = sorgente.prossima()) {
        trovate.append(p->origine);
        // Checked before the at(k) calls, so an extra page fails cleanly.
        QVERIFY2(k < origini.size(), qPrintable(p->origine));
        QVERIFY2(p->jpeg == jpeg.at(k), qPrintable(p->origine));
        QCOMPARE(p->immagine.size(), dimensioni.at(k));
        if (!p->immagine.isNull()) {
            // The global dpi helper, qualified because a local int has the same name.
            QCOMPARE(::dpi(p->immagine), dpi);
            // Every fixture page has text or a black band: a blank page
            // would be a failed rendering.
            QVERIFY2(haInchiostro(p->immagine), qPrintable(p->origine));
        } else {
            // A page without a picture must at least come with its bytes.
            QVERIFY(!p->jpeg.isEmpty());
        }
        ++k;
    }
    QCOMPARE(trovate, origini);
    QCOMPARE(sorgente.saltate(), saltate);
    // Once exhausted, the source stays exhausted.
    QVERIFY(!sorgente.prossima());
}

void TestSorgenteFile::precedeNaturale_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // Each row: a must come strictly before b.
    QTest::newRow("numeri per valore") << "p2.jpg"
                                       << "p10.jpg";
    QTest::newRow("maiuscole ignorate") << "Pagina 9"
                                        << "pagina 10";
    QTest::newRow("prefisso prima") << "scan"
                                    << "scan1";
    QTest::newRow("oltre i 64 bit") << "x99999999999999999999"
                                    << "x100000000000000000000";
    QTest::newRow("zeri iniziali dopo, a parità") << "p2"
                                                  << "p02";
    // Numbers are compared by value first: 2 is less than 10, whatever the leading zeros.
    QTest::newRow("zeri iniziali contano poco") << "p002"
                                                << "p10";
    QTest::newRow("testo dopo il numero") << "f1a"
                                          << "f1b";
}

void TestSorgenteFile::precedeNaturale()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    // Both directions, so the order is strict.
    QVERIFY(::precedeNaturale(a, b));
    QVERIFY(!::precedeNaturale(b, a));
}

void TestSorgenteFile::cartellaInOrdineNaturale()
{
    // Files and a folder given in any order; the folder's own files in
    // order, its subfolder and hidden files left out.
    QTemporaryDir radice;
    QVERIFY(radice.isValid());
    QDir r(radice.path());
    QVERIFY(r.mkpath(QStringLiteral("lotto 2/dentro")));
    QVERIFY(r.mkpath(QStringLiteral("lotto 10")));
    for (const QString nome : {"lotto 2/p10.jpg", "lotto 2/p9.jpg", "lotto 2/P1.jpg", "lotto 2/.nascosta.jpg",
                               "lotto 2/dentro/p3.jpg", "lotto 10/a.jpg", "b11.jpg", "b3.jpg"})
        QVERIFY(scriviFile(r.filePath(nome), m_jpegB));
    // The items given are themselves put in natural order (b3, b11, lotto 2, lotto 10), and each
    // folder is expanded in place.
    SorgenteFile sorgente({r.filePath("b11.jpg"), r.filePath("lotto 10"), r.filePath("b3.jpg"), r.filePath("lotto 2")},
                          false);
    QStringList origini;
    while (const std::optional<PaginaInArrivo> p = sorgente.prossima())
        origini.append(p->origine);
    // Origins are bare file names; P1 comes first despite its capital, and the hidden file and the
    // subfolder's file are absent.
    QCOMPARE(origini, (QStringList{"b3.jpg", "b11.jpg", "P1.jpg", "p9.jpg", "p10.jpg", "a.jpg"}));
    QCOMPARE(sorgente.totale(), 6);
}

void TestSorgenteFile::filtriDelDialogo()
{
    // Every format the source reads is offered, all of them in the first
    // entry; PDF only where a PDF is taken.
    for (const bool conPdf : {false, true}) {
        const QStringList filtri = filtriFormatiLeggibili(conPdf);
        QVERIFY(!filtri.isEmpty());
        for (const char *estensione : {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.tif", "*.tiff"})
            QVERIFY2(filtri.first().contains(QLatin1String(estensione)), estensione);
        // PDF is offered only when conPdf is true.
        QCOMPARE(filtri.first().contains(QLatin1String("*.pdf")), conPdf);
    }
}

QTEST_MAIN(TestSorgenteFile)
#include "tst_sorgentefile.moc"
