/*
 * Reads just enough PDF structure to tell whether a page is nothing but one JPEG laid over it, and
 * if so hands back that JPEG's stored bytes. The constructor follows the newest cross-reference
 * data, classic tables or streams, through their Prev chain into Dati::voci. It then walks the
 * page tree, collecting each leaf's inherited resources, box and rotation. Objects are parsed on
 * demand by Lettore, either at file offsets or from object streams that are decoded once and
 * cached. Any doubt along the way yields an empty Immagine. Nesting, reference chains, decoded
 * sizes and table chains all have limits.
 */
#include "import/strutturapdf.h"

#include <QHash>
#include <QSet>

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Nesting deeper than this (arrays in dictionaries in arrays...) or a page
// tree deeper than this is taken for a damaged or hostile file.
constexpr int kProfonditaMassima = 64;
// A page's drawing or a cross-reference stream decoded beyond this is not
// the few operators of a scanned page.
constexpr qsizetype kDecodificaMassima = 16 * 1024 * 1024;

// One parsed PDF value, and tipo says which field holds it. numero serves Numero, and Booleano as
// 1 or 0. testo serves Nome, Stringa and Operatore; num serves Riferimento. elementi serves Array,
// and voci serves Dizionario in written order.
struct Oggetto {
    enum Tipo { Nullo, Booleano, Numero, Nome, Stringa, Array, Dizionario, Riferimento, Operatore };
    Tipo tipo = Nullo;
    double numero = 0;
    // Set only when the word also parses as an int: "3" qualifies, but "3.0" and values beyond int
    // do not. Length, First, Prev and XRefStm are taken only when it is set.
    bool intero = false;
    QByteArray testo; // a name (without '/'), a string's raw bytes, an operator
    int num = 0; // a reference's object number
    std::vector<Oggetto> elementi;
    std::vector<std::pair<QByteArray, Oggetto>> voci;
    // Where a stream's data starts in the file (or in a decoded buffer never:
    // streams cannot sit in object streams); -1 for anything else.
    qsizetype inizioStream = -1;

    // Linear search; when a key is written twice, the first one wins.
    const Oggetto *voce(QByteArrayView chiave) const
    {
        for (const auto &[k, v] : voci)
            if (k == chiave)
                return &v;
        return nullptr;
    }
    bool eNome(QByteArrayView nome) const { return tipo == Nome && testo == nome; }
};

bool spazio(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool delimitatore(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/'
        || c == '%';
}

// A reader of PDF syntax over one buffer (the file, or a decoded stream).
class Lettore
{
public:
    // Holds only a view, so the buffer must outlive the reader.
    Lettore(QByteArrayView dati, qsizetype pos = 0)
        : m_dati(dati)
        , m_pos(pos)
    {
    }

    qsizetype pos() const { return m_pos; }
    bool fine() const { return m_pos >= m_dati.size(); }

    // Also skips '%' comments up to the end of their line.
    void saltaSpazi()
    {
        while (m_pos < m_dati.size()) {
            const char c = m_dati[m_pos];
            if (spazio(c)) {
                ++m_pos;
            } else if (c == '%') {
                while (m_pos < m_dati.size() && m_dati[m_pos] != '\n' && m_dati[m_pos] != '\r')
                    ++m_pos;
            } else {
                break;
            }
        }
    }

    // The next whole word (a run of regular characters), without moving.
    QByteArrayView parola()
    {
        // Skipping the white space does move the position; only the word itself stays unread.
        saltaSpazi();
        qsizetype fine = m_pos;
        while (fine < m_dati.size() && !spazio(m_dati[fine]) && !delimitatore(m_dati[fine]))
            ++fine;
        return m_dati.sliced(m_pos, fine - m_pos);
    }

    // The whole word must match. "obj<<" matches "obj", because '<' ends the word, but "objx" does
    // not.
    bool parolaAttesa(QByteArrayView attesa)
    {
        if (parola() != attesa)
            return false;
        m_pos += attesa.size();
        return true;
    }

    // Parses the word as a 64-bit integer. "1.5" or "R" fail and leave the word unread.
    std::optional<qint64> intero()
    {
        const QByteArrayView p = parola();
        bool ok = false;
        const qint64 n = QByteArray(p.data(), p.size()).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        m_pos += p.size();
        return n;
    }

    // One object; an operator of a drawing comes back as Operatore. Nothing
    // at the end of the buffer or on broken syntax.
    std::optional<Oggetto> oggetto(int profondita = 0)
    {
        // Each nested array or dictionary adds one level, so very deep nesting fails instead of
        // recursing on.
        if (profondita > kProfonditaMassima)
            return std::nullopt;
        saltaSpazi();
        if (fine())
            return std::nullopt;
        const char c = m_dati[m_pos];
        Oggetto o;
        if (c == '/') {
            ++m_pos;
            o.tipo = Oggetto::Nome;
            while (m_pos < m_dati.size() && !spazio(m_dati[m_pos]) && !delimitatore(m_dati[m_pos])) {
                // A '#' and two hex digits stand for one byte, so "/A#20B" reads as "A B". Without
                // valid hex after it, the '#' is kept as written.
                if (m_dati[m_pos] == '#' && m_pos + 2 < m_dati.size()) {
                    bool ok = false;
                    const int v = QByteArray(m_dati.data() + m_pos + 1, 2).toInt(&ok, 16);
                    if (ok) {
                        o.testo.append(char(v));
                        m_pos += 3;
                        continue;
                    }
                }
                o.testo.append(m_dati[m_pos++]);
            }
            return o;
        }
        // Keys must be names; any other key, or a value that fails to parse, sinks the whole
        // dictionary.
        if (c == '<' && m_pos + 1 < m_dati.size() && m_dati[m_pos + 1] == '<') {
            m_pos += 2;
            o.tipo = Oggetto::Dizionario;
            for (;;) {
                saltaSpazi();
                if (m_pos + 1 < m_dati.size() && m_dati[m_pos] == '>' && m_dati[m_pos + 1] == '>') {
                    m_pos += 2;
                    return o;
                }
                std::optional<Oggetto> chiave = oggetto(profondita + 1);
                if (!chiave || chiave->tipo != Oggetto::Nome)
                    return std::nullopt;
                std::optional<Oggetto> valore = oggetto(profondita + 1);
                if (!valore)
                    return std::nullopt;
                o.voci.emplace_back(std::move(chiave->testo), std::move(*valore));
            }
        }
        if (c == '<') {
            // Everything up to the first '>' is decoded by QByteArray::fromHex.
            const qsizetype chiusa = m_dati.indexOf('>', m_pos);
            if (chiusa < 0)
                return std::nullopt;
            o.tipo = Oggetto::Stringa;
            o.testo = QByteArray::fromHex(QByteArray(m_dati.data() + m_pos + 1, chiusa - m_pos - 1));
            m_pos = chiusa + 1;
            return o;
        }
        if (c == '(') {
            // testo keeps the outer parentheses and any backslash escapes exactly as written. The
            // level count joins nested pairs, so "(a(b)c)" is one string. A backslash skips the
            // next byte, so "\)" does not close it. A string without its closing parenthesis gives
            // nothing.
            int livello = 0;
            const qsizetype inizio = m_pos;
            for (; m_pos < m_dati.size(); ++m_pos) {
                const char s = m_dati[m_pos];
                if (s == '\\') {
                    ++m_pos;
                } else if (s == '(') {
                    ++livello;
                } else if (s == ')' && --livello == 0) {
                    ++m_pos;
                    o.tipo = Oggetto::Stringa;
                    o.testo = QByteArray(m_dati.data() + inizio, m_pos - inizio);
                    return o;
                }
            }
            return std::nullopt;
        }
        if (c == '[') {
            ++m_pos;
            o.tipo = Oggetto::Array;
            for (;;) {
                saltaSpazi();
                if (!fine() && m_dati[m_pos] == ']') {
                    ++m_pos;
                    return o;
                }
                std::optional<Oggetto> e = oggetto(profondita + 1);
                if (!e)
                    return std::nullopt;
                o.elementi.push_back(std::move(*e));
            }
        }
        // A stray delimiter here, such as ')' or ']', is broken syntax.
        if (delimitatore(c))
            return std::nullopt;
        const QByteArrayView p = parola();
        m_pos += p.size();
        const QByteArray parolaLetta(p.data(), p.size());
        bool numero = false;
        o.numero = parolaLetta.toDouble(&numero);
        if (numero) {
            o.tipo = Oggetto::Numero;
            bool intero = false;
            // toInt fails on decimals and large values, so "0.5" becomes a Numero with intero
            // false.
            const int n = parolaLetta.toInt(&intero);
            o.intero = intero;
            // "12 0 R": a reference, told apart only by what follows.
            if (intero && n >= 0) {
                const qsizetype dopo = m_pos;
                const std::optional<qint64> generazione = intero ? this->intero() : std::nullopt;
                if (generazione && *generazione >= 0 && parolaAttesa("R")) {
                    o.tipo = Oggetto::Riferimento;
                    o.num = n;
                    return o;
                }
                // Not a reference, as in "[12 0]" or "12 0 obj". The position goes back to just
                // after 12, so the next call reads the 0 on its own.
                m_pos = dopo;
            }
            return o;
        }
        if (parolaLetta == "true" || parolaLetta == "false") {
            o.tipo = Oggetto::Booleano;
            o.numero = parolaLetta == "true";
            return o;
        }
        // null stays Nullo, the default.
        if (parolaLetta == "null")
            return o;
        // Any other word is an operator: "cm", "Do", and also "obj" or "endobj" if met.
        o.tipo = Oggetto::Operatore;
        o.testo = parolaLetta;
        return o;
    }

private:
    QByteArrayView m_dati;
    qsizetype m_pos;
};

// zlib's inflate, bounded; nothing on damaged data.
std::optional<QByteArray> inflate(QByteArrayView compressi)
{
    // Zero-initialised, so zlib uses its default allocators.
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    QByteArray uscita;
    std::array<char, 65536> blocco;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressi.data()));
    z.avail_in = uInt(compressi.size());
    int esito = Z_OK;
    while (esito == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(blocco.data());
        z.avail_out = uInt(blocco.size());
        esito = ::inflate(&z, Z_NO_FLUSH);
        if (esito != Z_OK && esito != Z_STREAM_END)
            break;
        uscita.append(blocco.data(), qsizetype(blocco.size() - z.avail_out));
        // The loop stops past kDecodificaMassima, or when zlib has taken all input without filling
        // the chunk, which means the data was cut short. In that case esito is still Z_OK.
        if (uscita.size() > kDecodificaMassima || (esito == Z_OK && z.avail_in == 0 && z.avail_out != 0))
            break;
    }
    inflateEnd(&z);
    // Only a stream that reached its end is returned.
    if (esito != Z_STREAM_END)
        return std::nullopt;
    return uscita;
}

// The PNG predictors a cross-reference stream is usually stored with.
std::optional<QByteArray> togliPredittore(const QByteArray &dati, int colonne)
{
    // Each row is colonne + 1 bytes, the first of which is the PNG filter type. With Columns 4 the
    // rows are 5 bytes, so a 12-byte input is refused.
    if (colonne <= 0 || dati.size() % (colonne + 1) != 0)
        return std::nullopt;
    QByteArray uscita;
    // The previous decoded row; zeros for the first row.
    QByteArray prima(colonne, '\0');
    for (qsizetype riga = 0; riga < dati.size(); riga += colonne + 1) {
        const int tipo = quint8(dati[riga]);
        QByteArray r = dati.mid(riga + 1, colonne);
        for (int i = 0; i < colonne; ++i) {
            // a is the byte to the left, b the one above, and c the one above-left, all already
            // decoded.
            const int a = i > 0 ? quint8(r[i - 1]) : 0;
            const int b = quint8(prima[i]);
            const int c = i > 0 ? quint8(prima[i - 1]) : 0;
            int v = quint8(r[i]);
            switch (tipo) {
            case 0:
                break;
            case 1:
                v += a;
                break;
            case 2:
                // Up: with 0x10 above and 0x05 coded, the result is 0x15.
                v += b;
                break;
            case 3:
                v += (a + b) / 2;
                break;
            case 4: {
                // Paeth: the neighbour nearest to a + b - c is added, with ties going to a, then
                // b.
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                v += (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                break;
            }
            default:
                return std::nullopt;
            }
            // Sums wrap modulo 256.
            r[i] = char(v & 0xff);
        }
        uscita.append(r);
        prima = r;
    }
    return uscita;
}

// An affine matrix [a b c d e f] as PDF writes it.
struct Matrice {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // This matrix applied first, then `poi`.
    Matrice per(const Matrice &poi) const
    {
        // The product of the two matrices as 3×3 row-vector transforms. Example: scale by 2 then
        // shift by 10, {2,0,0,2,0,0}.per({1,0,0,1,10,0}), gives {2,0,0,2,10,0}.
        return {a * poi.a + b * poi.c, a * poi.b + b * poi.d,         c * poi.a + d * poi.c,
                c * poi.b + d * poi.d, e * poi.a + f * poi.c + poi.e, e * poi.b + f * poi.d + poi.f};
    }
};

// A leaf of the page tree. risorse is already resolved. riquadro is the CropBox, or else the
// MediaBox, with zeros when neither is an array of four.
struct Pagina {
    Oggetto dizionario;
    Oggetto risorse;
    std::array<double, 4> riquadro{};
    int rotazione = 0;
};

} // namespace

// file is only a view: its bytes must stay valid as long as this object, as SorgenteFile keeps its
// mapping open until struttura is reset.
struct StrutturaPdf::Dati {
    QByteArrayView file;
    // Object number to offset in the file (type 1) or to the object stream
    // holding it and its index there (type 2).
    struct Voce {
        // tipo 0 is free, 1 is at an offset, and 2 is in an object stream. For type 2, posizione
        // holds that stream's object number.
        int tipo = 0;
        qsizetype posizione = 0;
        int indice = 0;
    };
    QHash<int, Voce> voci;
    Oggetto trailer;
    std::vector<Pagina> pagine;
    // Decoded object streams keyed by their object number, each with First prepended. It is
    // mutable so that const lookups can fill it.
    mutable QHash<int, QByteArray> flussiOggetti;

    std::optional<Oggetto> oggetto(int num, int profondita = 0) const;
    // The object written at that offset, "num gen obj ..." (any number when
    // num is -1), with where its stream's data start if it has any.
    std::optional<Oggetto> oggettoA(qsizetype posizione, int num) const;
    // A non-reference comes back as it is. Each hop adds depth, so a loop of references ends at
    // kProfonditaMassima.
    std::optional<Oggetto> risolvi(const Oggetto &o, int profondita = 0) const
    {
        if (o.tipo != Oggetto::Riferimento)
            return o;
        return oggetto(o.num, profondita + 1);
    }
    std::optional<QByteArray> datiStream(const Oggetto &stream, bool decodifica) const;
    bool leggiXref(qsizetype posizione, QSet<qsizetype> &viste);
    bool leggiAlbero(const Oggetto &nodo, const Oggetto *risorse, const Oggetto *media, const Oggetto *ritaglio,
                     const Oggetto *rotazione, int profondita, QSet<int> &visti);
    Immagine immagine(const Pagina &pagina) const;
};

// Requires "num gen obj" at that offset. When num is given, the number written there must match,
// so a stale offset gives nothing.
std::optional<Oggetto> StrutturaPdf::Dati::oggettoA(qsizetype posizione, int num) const
{
    if (posizione < 0 || posizione >= file.size())
        return std::nullopt;
    Lettore l(file, posizione);
    const std::optional<qint64> numero = l.intero();
    if (!numero || (num >= 0 && *numero != num) || !l.intero() || !l.parolaAttesa("obj"))
        return std::nullopt;
    std::optional<Oggetto> o = l.oggetto();
    if (o && o->tipo == Oggetto::Dizionario && l.parolaAttesa("stream")) {
        // The data start after the keyword's line end, CR LF or LF.
        qsizetype p = l.pos();
        if (p < file.size() && file[p] == '\r')
            ++p;
        if (p < file.size() && file[p] == '\n')
            ++p;
        o->inizioStream = p;
    }
    return o;
}

// Type 1 entries are read at their offset. Otherwise the entry's object stream is decoded, once,
// and the object is found by its index in the stream's header.
std::optional<Oggetto> StrutturaPdf::Dati::oggetto(int num, int profondita) const
{
    if (profondita > kProfonditaMassima)
        return std::nullopt;
    const auto voce = voci.constFind(num);
    if (voce == voci.cend())
        return std::nullopt;
    if (voce->tipo == 1) {
        return oggettoA(voce->posizione, num);
    }
    // In an object stream: its header lists "number offset" pairs.
    auto decodificato = flussiOggetti.constFind(voce->posizione);
    if (decodificato == flussiOggetti.cend()) {
        const std::optional<Oggetto> flusso = oggetto(int(voce->posizione), profondita + 1);
        if (!flusso || flusso->inizioStream < 0)
            return std::nullopt;
        std::optional<QByteArray> dati = datiStream(*flusso, true);
        if (!dati)
            return std::nullopt;
        const Oggetto *primo = flusso->voce("First");
        // First must be an integer inside the decoded data.
        if (!primo || !primo->intero || primo->numero < 0 || primo->numero > dati->size())
            return std::nullopt;
        // The offset of the first object is kept in front of the data.
        dati->prepend(QByteArray::number(qint64(primo->numero)) + ' ');
        decodificato = flussiOggetti.insert(int(voce->posizione), *dati);
    }
    Lettore testa(*decodificato);
    const std::optional<qint64> primo = testa.intero();
    // The reader stops on the space after the prepended number, so +1 is where the original data
    // begin. Example: First 40 gives "40 " and inizio 3. An object at offset 5 is then read at 3 +
    // 40 + 5 = 48.
    const qsizetype inizio = testa.pos() + 1;
    if (!primo)
        return std::nullopt;
    // The header's pairs are read up to the entry's index, and the number found there must be the
    // one asked for.
    for (int k = 0; k <= voce->indice; ++k) {
        const std::optional<qint64> n = testa.intero();
        const std::optional<qint64> scarto = testa.intero();
        if (!n || !scarto)
            return std::nullopt;
        if (k == voce->indice) {
            const qint64 p = inizio + *primo + *scarto;
            if (*n != num || p < 0 || p >= decodificato->size())
                return std::nullopt;
            Lettore l(*decodificato, qsizetype(p));
            return l.oggetto();
        }
    }
    return std::nullopt;
}

std::optional<QByteArray> StrutturaPdf::Dati::datiStream(const Oggetto &stream, bool decodifica) const
{
    // Length may be an indirect object. It must be an integer that keeps the data inside the file.
    const Oggetto *lunghezzaVoce = stream.voce("Length");
    if (!lunghezzaVoce || stream.inizioStream < 0)
        return std::nullopt;
    const std::optional<Oggetto> lunghezza = risolvi(*lunghezzaVoce);
    if (!lunghezza || !lunghezza->intero || lunghezza->numero < 0
        || stream.inizioStream + qsizetype(lunghezza->numero) > file.size())
        return std::nullopt;
    const QByteArrayView grezzi = file.sliced(stream.inizioStream, qsizetype(lunghezza->numero));
    // Undecoded, the raw bytes are what a DCT image stream holds: the JPEG itself.
    if (!decodifica)
        return QByteArray(grezzi.data(), grezzi.size());
    const Oggetto *filtro = stream.voce("Filter");
    if (!filtro)
        return QByteArray(grezzi.data(), grezzi.size());
    // Only FlateDecode, alone or as a one-element array, is decoded; any other filter gives
    // nothing.
    const bool flate = filtro->eNome("FlateDecode")
        || (filtro->tipo == Oggetto::Array && filtro->elementi.size() == 1 && filtro->elementi[0].eNome("FlateDecode"));
    if (!flate)
        return std::nullopt;
    std::optional<QByteArray> dati = inflate(grezzi);
    if (!dati)
        return std::nullopt;
    const Oggetto *parametri = stream.voce("DecodeParms");
    if (parametri && parametri->tipo == Oggetto::Array)
        parametri = parametri->elementi.size() == 1 ? &parametri->elementi[0] : nullptr;
    if (parametri && parametri->tipo == Oggetto::Dizionario) {
        const Oggetto *predittore = parametri->voce("Predictor");
        // A Predictor of 10 or more means PNG row predictors, with Columns defaulting to 1. Any
        // other value above 1 gives nothing; 1, or no predictor, leaves the inflated data as it
        // is.
        if (predittore && predittore->numero >= 10) {
            const Oggetto *colonne = parametri->voce("Columns");
            return togliPredittore(*dati, colonne ? int(colonne->numero) : 1);
        }
        if (predittore && predittore->numero > 1)
            return std::nullopt;
    }
    return dati;
}

bool StrutturaPdf::Dati::leggiXref(qsizetype posizione, QSet<qsizetype> &viste)
{
    // Refuses offsets outside the file and offsets already read, which would loop. It also stops
    // once more than kProfonditaMassima tables have been chained.
    if (posizione < 0 || posizione >= file.size() || viste.contains(posizione) || viste.size() > kProfonditaMassima)
        return false;
    viste.insert(posizione);
    Lettore l(file, posizione);
    Oggetto trailerQui;
    if (l.parolaAttesa("xref")) {
        // Sections of "first count", then count lines "offset generation n|f".
        while (!l.parolaAttesa("trailer")) {
            const std::optional<qint64> primo = l.intero();
            const std::optional<qint64> quanti = l.intero();
            // Caps the entry count against the file's size. An 1800-byte file allows at most 100
            // entries per section.
            if (!primo || !quanti || *primo < 0 || *quanti < 0 || *quanti > file.size() / 18)
                return false;
            for (qint64 k = 0; k < *quanti; ++k) {
                const std::optional<qint64> scarto = l.intero();
                const std::optional<qint64> generazione = l.intero();
                const QByteArrayView tipo = l.parola();
                if (!scarto || !generazione || (tipo != "n" && tipo != "f"))
                    return false;
                // Moves past the n or f just checked.
                l.parolaAttesa(tipo);
                // The newest section is read first and wins.
                if (tipo == "n" && !voci.contains(int(*primo + k)))
                    voci.insert(int(*primo + k), Voce{1, qsizetype(*scarto), 0});
                else if (tipo == "f" && !voci.contains(int(*primo + k)))
                    voci.insert(int(*primo + k), Voce{0, 0, 0});
            }
        }
        std::optional<Oggetto> t = l.oggetto();
        if (!t || t->tipo != Oggetto::Dizionario)
            return false;
        trailerQui = std::move(*t);
        // A file written for old and new readers alike keeps part of its
        // table in a stream as well.
        if (const Oggetto *stm = trailerQui.voce("XRefStm"); stm && stm->intero)
            leggiXref(qsizetype(stm->numero), viste);
    } else {
        // No "xref" keyword, so it must be a cross-reference stream object: Type XRef, with W and
        // Size.
        std::optional<Oggetto> o = oggettoA(posizione, -1);
        if (!o || o->inizioStream < 0 || !o->voce("Type") || !o->voce("Type")->eNome("XRef"))
            return false;
        const std::optional<QByteArray> tabella = datiStream(*o, true);
        const Oggetto *w = o->voce("W");
        const Oggetto *dimensione = o->voce("Size");
        if (!tabella || !w || w->tipo != Oggetto::Array || w->elementi.size() != 3 || !dimensione)
            return false;
        std::array<int, 3> larghezze{};
        for (int k = 0; k < 3; ++k) {
            larghezze[size_t(k)] = int(w->elementi[size_t(k)].numero);
            // Each field is 0 to 8 bytes wide, so it fits a qint64.
            if (larghezze[size_t(k)] < 0 || larghezze[size_t(k)] > 8)
                return false;
        }
        const int riga = larghezze[0] + larghezze[1] + larghezze[2];
        if (riga == 0)
            return false;
        std::vector<std::pair<qint64, qint64>> sezioni;
        // Index lists pairs of "first count"; without it, one section covers objects 0 to Size -
        // 1.
        if (const Oggetto *indice = o->voce("Index"); indice && indice->tipo == Oggetto::Array) {
            for (size_t k = 0; k + 1 < indice->elementi.size(); k += 2)
                sezioni.emplace_back(qint64(indice->elementi[k].numero), qint64(indice->elementi[k + 1].numero));
        } else {
            sezioni.emplace_back(0, qint64(dimensione->numero));
        }
        qsizetype letti = 0;
        // Reads a big-endian field of that width and advances letti; a width of 0 gives the
        // default. With W [1 2 1], the row 01 00 0F 00 is type 1 at offset 15. With W [0 2 1], the
        // type defaults to 1.
        const auto campo = [&](int larghezza, qint64 predefinito) {
            if (larghezza == 0)
                return predefinito;
            qint64 v = 0;
            for (int k = 0; k < larghezza; ++k)
                v = (v << 8) | quint8((*tabella)[letti++]);
            return v;
        };
        for (const auto &[primo, quanti] : sezioni) {
            for (qint64 k = 0; k < quanti; ++k) {
                // Each row must be whole inside the decoded table.
                if (letti + riga > tabella->size())
                    return false;
                const qint64 tipo = campo(larghezze[0], 1);
                const qint64 secondo = campo(larghezze[1], 0);
                const qint64 terzo = campo(larghezze[2], 0);
                const int n = int(primo + k);
                // An entry already set came from a newer table and is kept.
                if (voci.contains(n))
                    continue;
                if (tipo == 1)
                    voci.insert(n, Voce{1, qsizetype(secondo), 0});
                else if (tipo == 2)
                    voci.insert(n, Voce{2, qsizetype(secondo), int(terzo)});
                else
                    voci.insert(n, Voce{0, 0, 0});
            }
        }
        trailerQui = std::move(*o);
    }
    // The first trailer read belongs to the newest table and is the one kept; older trailers only
    // supply Prev.
    if (trailer.tipo != Oggetto::Dizionario)
        trailer = trailerQui;
    // Prev leads to the older table, which fills only the objects still missing.
    if (const Oggetto *prima = trailerQui.voce("Prev"); prima && prima->intero)
        return leggiXref(qsizetype(prima->numero), viste);
    return true;
}

bool StrutturaPdf::Dati::leggiAlbero(const Oggetto &nodo, const Oggetto *risorse, const Oggetto *media,
                                     const Oggetto *ritaglio, const Oggetto *rotazione, int profondita,
                                     QSet<int> &visti)
{
    // Deeper trees, or nodes that are not dictionaries, fail the whole walk.
    if (profondita > kProfonditaMassima || nodo.tipo != Oggetto::Dizionario)
        return false;
    // What a page does not say it takes from the nodes above it.
    if (const Oggetto *o = nodo.voce("Resources"))
        risorse = o;
    if (const Oggetto *o = nodo.voce("MediaBox"))
        media = o;
    if (const Oggetto *o = nodo.voce("CropBox"))
        ritaglio = o;
    if (const Oggetto *o = nodo.voce("Rotate"))
        rotazione = o;
    const Oggetto *figli = nodo.voce("Kids");
    const Oggetto *tipo = nodo.voce("Type");
    // A Page without Kids is a leaf, and it takes the nearest inherited values. A MediaBox set
    // only on the root, for example, applies to every page.
    if (tipo && tipo->eNome("Page") && !figli) {
        Pagina pagina;
        pagina.dizionario = nodo;
        if (risorse) {
            const std::optional<Oggetto> r = risolvi(*risorse);
            if (r)
                pagina.risorse = *r;
        }
        // CropBox wins over MediaBox. A box that is not an array of four leaves zeros, which
        // immagine later refuses.
        const Oggetto *scatola = ritaglio ? ritaglio : media;
        const std::optional<Oggetto> s = scatola ? risolvi(*scatola) : std::nullopt;
        if (s && s->tipo == Oggetto::Array && s->elementi.size() == 4) {
            for (size_t k = 0; k < 4; ++k)
                pagina.riquadro[k] = s->elementi[k].numero;
        }
        if (rotazione) {
            const std::optional<Oggetto> r = risolvi(*rotazione);
            // A Rotate that is missing or not a number counts as 0.
            pagina.rotazione = r ? int(r->numero) : 0;
        }
        pagine.push_back(std::move(pagina));
        return true;
    }
    // A node that is neither a leaf page nor has Kids sinks the whole tree.
    if (!figli)
        return false;
    const std::optional<Oggetto> elenco = risolvi(*figli);
    if (!elenco || elenco->tipo != Oggetto::Array)
        return false;
    for (const Oggetto &figlio : elenco->elementi) {
        // Kids must be references. A number seen before, whether from a loop or a shared node,
        // rejects the tree.
        if (figlio.tipo != Oggetto::Riferimento || visti.contains(figlio.num))
            return false;
        visti.insert(figlio.num);
        const std::optional<Oggetto> f = oggetto(figlio.num);
        // Any failure below returns false, and the constructor then drops every page.
        if (!f || !leggiAlbero(*f, risorse, media, ritaglio, rotazione, profondita + 1, visti))
            return false;
    }
    return true;
}

StrutturaPdf::Immagine StrutturaPdf::Dati::immagine(const Pagina &pagina) const
{
    // Pages turned by 90, 180 or 270 degrees, negatives included, give nothing; 360 counts as
    // upright.
    if (pagina.rotazione % 360 != 0 || pagina.risorse.tipo != Oggetto::Dizionario)
        return {};
    // The drawing: one stream or the streams of an array, joined.
    const Oggetto *contenuti = pagina.dizionario.voce("Contents");
    if (!contenuti)
        return {};
    // Contents may be a reference to one stream, an array of streams, or a reference to such an
    // array.
    std::optional<Oggetto> c = risolvi(*contenuti);
    if (!c)
        return {};
    std::vector<Oggetto> flussi;
    if (c->tipo == Oggetto::Array) {
        for (const Oggetto &e : c->elementi) {
            std::optional<Oggetto> f = risolvi(e);
            if (!f)
                return {};
            flussi.push_back(std::move(*f));
        }
    } else {
        flussi.push_back(std::move(*c));
    }
    QByteArray disegno;
    for (const Oggetto &f : flussi) {
        const std::optional<QByteArray> dati = datiStream(f, true);
        if (!dati)
            return {};
        // The '\n' keeps a token at the end of one stream from running into the first token of the
        // next.
        disegno += *dati + '\n';
    }

    // Only saving, restoring, moving and drawing one image: anything else
    // (text, lines, a clip, a second image) makes the page more than its
    // scan.
    Lettore l(disegno);
    // Operands pile up until an operator uses them; each accepted operator then clears them.
    std::vector<Oggetto> operandi;
    std::vector<Matrice> pila;
    Matrice attuale;
    std::optional<Matrice> posta;
    QByteArray nomeImmagine;
    for (;;) {
        l.saltaSpazi();
        if (l.fine())
            break;
        std::optional<Oggetto> o = l.oggetto();
        if (!o)
            return {};
        if (o->tipo != Oggetto::Operatore) {
            operandi.push_back(std::move(*o));
            continue;
        }
        if (o->testo == "q" && operandi.empty()) {
            pila.push_back(attuale);
        } else if (o->testo == "Q" && operandi.empty() && !pila.empty()) {
            attuale = pila.back();
            pila.pop_back();
        } else if (o->testo == "cm" && operandi.size() == 6) {
            std::array<double, 6> m{};
            for (size_t k = 0; k < 6; ++k) {
                if (operandi[k].tipo != Oggetto::Numero)
                    return {};
                m[k] = operandi[k].numero;
            }
            // The new matrix goes first, then the current one. "2 0 0 2 0 0 cm" followed by "306 0
            // 0 396 0 0 cm" ends as {612,0,0,792,0,0}.
            attuale = Matrice{m[0], m[1], m[2], m[3], m[4], m[5]}.per(attuale);
        } else if (o->testo == "Do" && operandi.size() == 1 && operandi[0].tipo == Oggetto::Nome && !posta) {
            posta = attuale;
            nomeImmagine = operandi[0].testo;
        } else {
            return {};
        }
        operandi.clear();
    }
    // Operands left at the end with no operator mean a broken drawing.
    if (!posta || !operandi.empty())
        return {};

    // Upright, and its unit square over the whole page, to half a point.
    const double x0 = std::min(pagina.riquadro[0], pagina.riquadro[2]);
    const double y0 = std::min(pagina.riquadro[1], pagina.riquadro[3]);
    const double larghezzaPagina = std::abs(pagina.riquadro[2] - pagina.riquadro[0]);
    const double altezzaPagina = std::abs(pagina.riquadro[3] - pagina.riquadro[1]);
    const auto vicino = [](double a, double b) { return std::abs(a - b) < 0.5; };
    if (larghezzaPagina <= 0 || altezzaPagina <= 0 || !vicino(posta->b, 0) || !vicino(posta->c, 0)
        || !vicino(posta->a, larghezzaPagina) || !vicino(posta->d, altezzaPagina) || !vicino(posta->e, x0)
        || !vicino(posta->f, y0))
        return {};

    const Oggetto *oggettiEsterni = pagina.risorse.voce("XObject");
    // The name used by Do is looked up in the page's XObject dictionary, which may itself be
    // indirect.
    const std::optional<Oggetto> esterni = oggettiEsterni ? risolvi(*oggettiEsterni) : std::nullopt;
    const Oggetto *rif = esterni ? esterni->voce(nomeImmagine) : nullptr;
    const std::optional<Oggetto> img = rif ? risolvi(*rif) : std::nullopt;
    if (!img || img->inizioStream < 0)
        return {};
    const Oggetto *sottotipo = img->voce("Subtype");
    const Oggetto *filtro = img->voce("Filter");
    const bool dct = filtro
        && (filtro->eNome("DCTDecode")
            || (filtro->tipo == Oggetto::Array && filtro->elementi.size() == 1
                && filtro->elementi[0].eNome("DCTDecode")));
    // A mask, a remapping of the samples or a mask image changes what the
    // page shows from what the JPEG holds.
    if (!sottotipo || !sottotipo->eNome("Image") || !dct || img->voce("SMask") || img->voce("Mask")
        || img->voce("Decode") || img->voce("ImageMask"))
        return {};
    const Oggetto *spazioVoce = img->voce("ColorSpace");
    const std::optional<Oggetto> spazioColore = spazioVoce ? risolvi(*spazioVoce) : std::nullopt;
    bool coloriSemplici = false;
    // Only gray or RGB is accepted, directly or through an ICC profile with N of 1 or 3. CMYK,
    // indexed and other spaces give nothing.
    if (spazioColore && (spazioColore->eNome("DeviceRGB") || spazioColore->eNome("DeviceGray"))) {
        coloriSemplici = true;
    } else if (spazioColore && spazioColore->tipo == Oggetto::Array && spazioColore->elementi.size() == 2
               && spazioColore->elementi[0].eNome("ICCBased")) {
        const std::optional<Oggetto> profilo = risolvi(spazioColore->elementi[1]);
        const Oggetto *n = profilo ? profilo->voce("N") : nullptr;
        coloriSemplici = n && (n->numero == 1 || n->numero == 3);
    }
    if (!coloriSemplici)
        return {};
    const Oggetto *larghezza = img->voce("Width");
    const Oggetto *altezza = img->voce("Height");
    // Undecoded, so the JPEG bytes come out exactly as stored.
    std::optional<QByteArray> jpeg = datiStream(*img, false);
    if (!larghezza || !altezza || !jpeg)
        return {};
    // The stream's length may count a line end after the image's end mark.
    while (!jpeg->isEmpty() && spazio(jpeg->back()))
        jpeg->chop(1);
    // The bytes must open and close as a JPEG does, or no JPEG is taken from them.
    if (!jpeg->startsWith("\xff\xd8\xff") || !jpeg->endsWith("\xff\xd9"))
        return {};
    // Width and Height come from the image dictionary, not from the JPEG header; SorgenteFile
    // compares them with the JPEG's real size.
    return Immagine{*jpeg, int(larghezza->numero), int(altezza->numero)};
}

// On any failure the object stays usable and has no pages, so pagine() gives 0.
StrutturaPdf::StrutturaPdf(QByteArrayView dati)
    : d(std::make_unique<Dati>())
{
    d->file = dati;
    // The last "startxref" names where the newest table starts.
    const qsizetype coda = std::max<qsizetype>(0, dati.size() - 2048);
    const qsizetype trovato = QByteArrayView(dati.data() + coda, dati.size() - coda).lastIndexOf("startxref");
    if (trovato < 0)
        return;
    Lettore l(dati, coda + trovato + qsizetype(sizeof("startxref") - 1));
    const std::optional<qint64> inizio = l.intero();
    QSet<qsizetype> viste;
    if (!inizio || !d->leggiXref(qsizetype(*inizio), viste) || d->trailer.tipo != Oggetto::Dizionario) {
        // Clearing voci means no object can resolve afterwards.
        d->voci.clear();
        return;
    }
    // An encrypted file's streams are encrypted too.
    const Oggetto *radice = d->trailer.voce("Root");
    // An encrypted file, or one without a Root, keeps no pages. pagine() then gives 0, and
    // SorgenteFile renders every page instead.
    if (d->trailer.voce("Encrypt") || !radice)
        return;
    const std::optional<Oggetto> catalogo = d->risolvi(*radice);
    const Oggetto *pagine = catalogo ? catalogo->voce("Pages") : nullptr;
    const std::optional<Oggetto> albero = pagine ? d->risolvi(*pagine) : std::nullopt;
    QSet<int> visti;
    // The walk starts with nothing inherited; if any part of the tree fails, all pages are
    // dropped, not just that part.
    if (!albero || !d->leggiAlbero(*albero, nullptr, nullptr, nullptr, nullptr, 0, visti))
        d->pagine.clear();
}

StrutturaPdf::~StrutturaPdf() = default;

int StrutturaPdf::pagine() const
{
    // 0 whenever the structure could not be read.
    return int(d->pagine.size());
}

StrutturaPdf::Immagine StrutturaPdf::immaginePagina(int indice) const
{
    // An index out of range gives an empty Immagine, just as a page that is not one JPEG does.
    if (indice < 0 || indice >= pagine())
        return {};
    return d->immagine(d->pagine[size_t(indice)]);
}
