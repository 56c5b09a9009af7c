/*
 * Shows every record of the archive as a wrapping grid of pictures painted by a local delegate,
 * and hands the chosen record's position to the opener through schedaScelta. impostaDocumento
 * builds the picture maker, the cache and the model, then makes the record on screen current;
 * impostaDimensione sets the delegate's side and the grid size together. Scrolling, a resize of
 * the viewport, a change of current record or of size all go through pianificaRichiesta. Its
 * zero-interval single-shot timer merges them into one call of richiedi once the event loop runs
 * again, and richiedi asks the model for the visible rows plus two more. scegli takes only the
 * first choice.
 */
#include "search/frmsfoglia.h"

#include "app/accessibilita.h"
#include "app/contesto.h"
#include "app/elementi.h"
#include "app/errori.h"
#include "document/documentoarchivio.h"
#include "search/aspettoricerca.h"
#include "thumbnails/fabbricaminiature.h"
#include "thumbnails/modellosfoglia.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

using namespace AspettoRicerca;

namespace {

// Pixels around the picture inside each cell; cella and paint both add it, so the painted square
// and the grid cell stay aligned.
constexpr int kMargine = 8;

// One record: the picture (or its frame) centred in a square of the size's
// side, the marks on its corner, the position and the start of the title
// under it.
class DisegnoPagina : public QStyledItemDelegate
{
public:
    explicit DisegnoPagina(QObject *genitore)
        : QStyledItemDelegate(genitore)
    {
    }

    void impostaLato(int lato) { m_lato = lato; }
    int lato() const { return m_lato; }

    // The side's square with a margin all round, plus one text line and 4 pixels under the
    // picture: a side of 144 with a font 16 pixels high gives a cell of 160 × 180.
    QSize cella(const QFontMetrics &metrica) const
    {
        return QSize(m_lato + 2 * kMargine, m_lato + 2 * kMargine + metrica.height() + 4);
    }

    // Every cell has the same size whatever the record, matching setUniformItemSizes and the grid
    // size that impostaDimensione sets from cella.
    QSize sizeHint(const QStyleOptionViewItem &opzione, const QModelIndex &) const override
    {
        return cella(opzione.fontMetrics);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &opzione, const QModelIndex &indice) const override
    {
        // The painter is shared by all cells: the pen, brush, font and hints changed below would
        // otherwise carry into the next cell.
        p->save();
        const QRect cella = opzione.rect;
        const bool scelta = opzione.state & QStyle::State_Selected;
        if (scelta)
            p->fillRect(cella.adjusted(2, 2, -2, -2), QColor(0xCC, 0xE0, 0xF8));
        if (opzione.state & QStyle::State_HasFocus) {
            p->setPen(QPen(QColor(0x1E, 0x50, 0xA0), 2));
            p->drawRect(cella.adjusted(3, 3, -3, -3));
        }
        const QRect quadro(cella.left() + kMargine, cella.top() + kMargine, m_lato, m_lato);
        // The state is read only when there is no image, to choose how the empty frame is drawn.
        const auto stato = ModelloSfoglia::StatoMiniatura(indice.data(ModelloSfoglia::RuoloStatoMiniatura).toInt());
        const QImage immagine = indice.data(ModelloSfoglia::RuoloMiniatura).value<QImage>();
        if (!immagine.isNull()) {
            QSize s = immagine.size();
            // Pictures are only ever shrunk, never enlarged: 300 × 200 at side 144 becomes 144 ×
            // 96, while 80 × 100 is drawn as it is.
            if (s.width() > m_lato || s.height() > m_lato)
                s.scale(m_lato, m_lato, Qt::KeepAspectRatio);
            const QRect posto(QPoint(quadro.center().x() - s.width() / 2 + 1, quadro.center().y() - s.height() / 2 + 1),
                              s);
            p->setRenderHint(QPainter::SmoothPixmapTransform);
            p->drawImage(posto, immagine);
            p->setPen(QColor(0x90, 0x90, 0x90));
            // Shrunk by one pixel so the one-pixel outline lies on the picture's last row and
            // column rather than one pixel past them.
            p->drawRect(posto.adjusted(0, 0, -1, -1));
        } else {
            // The frame of a page: A4's proportions, the empty frame of a
            // record without a scan, a lighter one while the picture is made.
            const int l = m_lato * 210 / 297;
            // The frame is as tall as the side and narrower by A4's ratio: at side 144 it is 144 ×
            // 210 / 297 = 101 pixels wide, centred in the square.
            const QRect foglio(quadro.center().x() - l / 2 + 1, quadro.top(), l, m_lato);
            // Attesa gives the light fill and a dotted outline; any other state a white fill and a
            // solid one.
            p->fillRect(foglio, stato == ModelloSfoglia::StatoMiniatura::Attesa ? QColor(0xF4, 0xF4, 0xF4) : Qt::white);
            p->setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1,
                           stato == ModelloSfoglia::StatoMiniatura::Attesa ? Qt::DotLine : Qt::SolidLine));
            p->drawRect(foglio.adjusted(0, 0, -1, -1));
            // An unreadable picture also gets a red question mark in the middle of its frame.
            if (stato == ModelloSfoglia::StatoMiniatura::Illeggibile) {
                p->setPen(QColor(0xDC, 0x14, 0x3C));
                p->drawText(foglio, Qt::AlignCenter, QStringLiteral("?"));
            }
        }
        // The marks, on the picture's top right corner.
        int x = quadro.right() - 16;
        // Each mark is a 16-pixel circle; x moves 18 pixels left after each, so the next mark sits
        // left of the last with a 2-pixel gap.
        const auto marca = [&](const QColor &colore, const QString &segno) {
            const QRect r(x, quadro.top() + 2, 16, 16);
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::white);
            p->setBrush(colore);
            p->drawEllipse(r);
            QFont f = opzione.font;
            f.setBold(true);
            f.setPixelSize(11);
            p->setFont(f);
            p->drawText(r, Qt::AlignCenter, segno);
            x -= 18;
        };
        // The order of these calls sets the places: "!" takes the corner and "A" goes to its left,
        // or takes the corner itself when there is no "!".
        if (indice.data(ModelloSfoglia::RuoloDaCompletare).toBool())
            marca(QColor(0xE0, 0x70, 0x00), QStringLiteral("!"));
        if (indice.data(ModelloSfoglia::RuoloAllegati).toBool())
            marca(QColor(0x1E, 0x50, 0xA0), QStringLiteral("A"));
        // Position and title.
        const QRect riga(cella.left() + 4, quadro.bottom() + 4, cella.width() - 8, opzione.fontMetrics.height());
        QFont grassetto = opzione.font;
        grassetto.setBold(true);
        const QString posizione = QString::number(indice.data(ModelloSfoglia::RuoloPosizione).toInt());
        // The title starts after the bold position and a 6-pixel gap, measured with the bold font
        // actually used to draw it.
        const int largo = QFontMetrics(grassetto).horizontalAdvance(posizione) + 6;
        p->setFont(grassetto);
        p->setPen(Qt::black);
        p->drawText(riga, Qt::AlignLeft | Qt::AlignVCenter, posizione);
        p->setFont(opzione.font);
        p->setPen(QColor(0x30, 0x30, 0x30));
        const QString titolo = indice.data(ModelloSfoglia::RuoloTitolo).toString();
        // Elided to the width left, so a long title ends in an ellipsis instead of running into
        // the next cell.
        p->drawText(riga.adjusted(largo, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    opzione.fontMetrics.elidedText(titolo, Qt::ElideRight, riga.width() - largo));
        p->restore();
    }

private:
    // The Medie side; the constructor sets the side again through impostaDimensione.
    int m_lato = 144;
};

} // namespace

AspettoFinestra TfrmSfoglia::aspetto()
{
    AspettoFinestra a{"frmSfoglia", QStringLiteral(" Sfoglia le pagine"), QSize(980, 680), Bordo::FissaProprietario,
                      true};
    return a;
}

// Grandi leaves the switch and gets kLatoMiniatura, which is also what any value outside the three
// would get.
int TfrmSfoglia::lato(Dimensione dimensione)
{
    switch (dimensione) {
    case Dimensione::Piccole:
        return 96;
    case Dimensione::Medie:
        return 144;
    case Dimensione::Grandi:
        break;
    }
    return kLatoMiniatura;
}

TfrmSfoglia::TfrmSfoglia(const Contesto &contesto, QWidget *proprietario)
    : FinestraDialogo(aspetto(), proprietario)
    , m_contesto(contesto)
{
    QWidget *pan = creaPannello(this, QSize(960, 664));
    auto *cap = didascalia(pan, QStringLiteral("Dimensione delle immagini:"), QRect(16, 14, 200, 24));
    cmbDimensione = new QComboBox(pan);
    cmbDimensione->setObjectName(QStringLiteral("cmbDimensione"));
    cmbDimensione->setGeometry(220, 12, 140, 28);
    cmbDimensione->addItems({QStringLiteral("Piccole"), QStringLiteral("Medie"), QStringLiteral("Grandi")});
    Accessibilita::collegaDidascalia(cap, cmbDimensione);
    scritta(pan, QStringLiteral("lblDoppioClic"),
            QStringLiteral("Invio o doppio clic sulla pagina per richiamare la scheda"), QRect(380, 14, 564, 24),
            QColor(0xDC, 0x14, 0x3C), 10, true);

    lstPagine = new QListView(pan);
    lstPagine->setObjectName(QStringLiteral("lstPagine"));
    lstPagine->setGeometry(16, 50, 928, 554);
    lstPagine->setAccessibleName(QStringLiteral("Pagine dell'archivio"));
    // A grid in position order: left to right, then down.
    lstPagine->setViewMode(QListView::ListMode);
    lstPagine->setFlow(QListView::LeftToRight);
    lstPagine->setWrapping(true);
    lstPagine->setResizeMode(QListView::Adjust);
    lstPagine->setUniformItemSizes(true);
    lstPagine->setMovement(QListView::Static);
    lstPagine->setSelectionMode(QAbstractItemView::SingleSelection);
    lstPagine->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lstPagine->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstPagine->setItemDelegate(new DisegnoPagina(lstPagine));
    // Only the viewport's own resizes change how many cells fit; eventFilter turns them into a
    // request for pictures.
    lstPagine->viewport()->installEventFilter(this);

    btnMostra = pulsante(pan, QStringLiteral("btnMostra"), QStringLiteral("Mostra"), QRect(714, 616, 110, 34));
    btnChiudi = pulsante(pan, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(834, 616, 110, 34));
    // Tab order starts at the list, then the size, then the two buttons.
    setTabOrder(lstPagine, cmbDimensione);
    setTabOrder(cmbDimensione, btnMostra);
    setTabOrder(btnMostra, btnChiudi);

    // A zero interval fires only after the events already queued, so a burst of scroll values
    // becomes a single request.
    m_richiesta = new QTimer(this);
    m_richiesta->setSingleShot(true);
    m_richiesta->setInterval(0);
    connect(m_richiesta, &QTimer::timeout, this, &TfrmSfoglia::richiedi);
    connect(lstPagine->verticalScrollBar(), &QScrollBar::valueChanged, this, &TfrmSfoglia::pianificaRichiesta);
    // Enter and a double click reach here as activated; they and "Mostra" all end in scegli, which
    // acts only once.
    connect(lstPagine, &QListView::activated, this, [this] { protetto(m_contesto, [this] { scegli(); }); });
    connect(btnMostra, &QPushButton::clicked, this, [this] { protetto(m_contesto, [this] { scegli(); }); });
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    // Clamped to 0..2, so an index of -1 from an emptied combo becomes Piccole.
    connect(cmbDimensione, &QComboBox::currentIndexChanged, this,
            [this](int k) { impostaDimensione(Dimensione(qBound(0, k, 2))); });
    impostaUscita({btnChiudi});
    cmbDimensione->setCurrentIndex(int(Dimensione::Medie));
    // The index change above has already applied Medie through the signal; this call repeats it,
    // and impostaDimensione leaves the combo alone when it already matches.
    impostaDimensione(Dimensione::Medie);
}

TfrmSfoglia::~TfrmSfoglia()
{
    // The view lets go of the model before the maker's workers stop.
    lstPagine->setModel(nullptr);
}

void TfrmSfoglia::impostaDocumento(const DocumentoArchivio &documento)
{
    // Both are built from the document's folder and owned by the window; the model is a child of
    // the window and takes the maker's pointer.
    m_fabbrica = std::make_unique<FabbricaMiniature>(documento.cartella());
    m_cache = std::make_unique<CacheMiniature>(documento.cartella());
    m_modello = new ModelloSfoglia(documento, m_fabbrica.get(), this);
    m_modello->impostaCache(m_cache.get());
    lstPagine->setModel(m_modello);
    // The selection model exists only once a model is set, so this connection must follow
    // setModel.
    connect(lstPagine->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmSfoglia::pianificaRichiesta);
    // With no record on screen the grid opens at the first one.
    m_iniziale = documento.posizione().value_or(1);
    if (m_modello->rowCount() > 0) {
        // Clamped to the rows there are: position 500 in 120 records selects the last row,
        // position 0 the first.
        const QModelIndex i = m_modello->index(qBound(0, m_iniziale - 1, m_modello->rowCount() - 1));
        lstPagine->setCurrentIndex(i);
    }
}

void TfrmSfoglia::impostaDimensione(Dimensione dimensione)
{
    // The cast holds because the constructor installs a DisegnoPagina on this list.
    auto *disegno = static_cast<DisegnoPagina *>(lstPagine->itemDelegate());
    disegno->impostaLato(lato(dimensione));
    // The grid takes the same cell as sizeHint, so the wrapping stays in step with the painting.
    lstPagine->setGridSize(disegno->cella(lstPagine->fontMetrics()));
    // Called from the combo's own signal, the index already matches, so the combo is not set again
    // and no second signal follows.
    if (cmbDimensione->currentIndex() != int(dimensione))
        cmbDimensione->setCurrentIndex(int(dimensione));
    // After the cells change size the current record would drift out of sight; it is brought back
    // to the middle.
    lstPagine->scrollTo(lstPagine->currentIndex(), QAbstractItemView::PositionAtCenter);
    pianificaRichiesta();
}

void TfrmSfoglia::FormShow()
{
    // Centring depends on the viewport's size, which is final only once the window is shown.
    lstPagine->setFocus(Qt::OtherFocusReason);
    lstPagine->scrollTo(lstPagine->currentIndex(), QAbstractItemView::PositionAtCenter);
    pianificaRichiesta();
}

bool TfrmSfoglia::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto == lstPagine->viewport() && evento->type() == QEvent::Resize)
        pianificaRichiesta();
    return FinestraDialogo::eventFilter(oggetto, evento);
}

void TfrmSfoglia::pianificaRichiesta()
{
    // Without a model there is nothing to ask; with the timer already running the request is
    // already due.
    if (m_modello && !m_richiesta->isActive())
        m_richiesta->start();
}

void TfrmSfoglia::richiedi()
{
    const int n = m_modello ? m_modello->rowCount() : 0;
    if (n == 0)
        return;
    const QSize griglia = lstPagine->gridSize();
    const QRect vista = lstPagine->viewport()->rect();
    // At least one column; a viewport 910 wide with 160-wide cells gives 5 columns, and one 540
    // high with 180-high cells gives 3 + 2 = 5 rows, so 25 records from the first visible.
    const int colonne = qMax(1, vista.width() / qMax(1, griglia.width()));
    const int righe = vista.height() / qMax(1, griglia.height()) + 2;
    // The first visible record is found at the middle of the first column, one pixel below the
    // top; when no cell is there, row 0 is taken.
    const QModelIndex primo = lstPagine->indexAt(QPoint(griglia.width() / 2, 1));
    const int prima = primo.isValid() ? primo.row() : 0;
    const QModelIndex corrente = lstPagine->currentIndex();
    m_modello->richiediMiniature(prima, prima + colonne * righe - 1, corrente.isValid() ? corrente.row() : prima);
}

void TfrmSfoglia::scegli()
{
    const QModelIndex i = lstPagine->currentIndex();
    // A choice already made ends here, so Enter followed by a click on "Mostra" before the window
    // closes sends one position only.
    if (!i.isValid() || m_posizione != 0)
        return;
    // Rows count from 0, positions from 1.
    m_posizione = i.row() + 1;
    // Emitted before accept, so the opener receives the position while the dialog is still open.
    emit schedaScelta(m_posizione);
    accept();
}
