/*
 * Lays out a report's pages in one column on a scrollable desk and paints each page into a pixmap
 * only when it is needed. The constructor takes each page's paper size, and disponi turns those
 * sizes at the current zoom into pixel sizes, page tops and scroll ranges. Painting, current-page
 * tracking and navigation all read those positions. A zoom change drops every cached picture, lays
 * the pages out again and scrolls back to the current page, while paintEvent evicts pictures more
 * than one page away from the view.
 */
#include "printing/vistapagine.h"

#include "report/report.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// Room around and between the pages, in pixels.
constexpr int kSpazio = 12;
// The zoom steps of the toolbar's buttons.
constexpr double kPassiZoom[] = {0.1, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};

} // namespace

VistaPagine::VistaPagine(const Report &report, QWidget *genitore) : QAbstractScrollArea(genitore), m_report(report)
{
    setObjectName(QStringLiteral("vistaPagine"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(false);
    // A negative page count is taken as zero, so the vector is never sized from a negative number.
    m_pagine.resize(size_t(std::max(0, m_report.numeroPagine())));
    for (int i = 0; i < numeroPagine(); ++i)
        m_pagine[size_t(i)].carta = m_report.paginaDi(i).carta();
    disponi();
}

double VistaPagine::scalaPixel() const
{
    // Paper units become pixels at 96 logical dpi and zoom 1.0, one for one; at 144 dpi and zoom
    // 2.0 one unit is 3 pixels.
    return m_zoom * logicalDpiX() / 96.0;
}

void VistaPagine::disponi()
{
    const double scala = scalaPixel();
    int y = kSpazio;
    int larga = 0;
    for (Posto &p : m_pagine) {
        // Each side is rounded and kept at least 1 pixel, so even an empty page gets a picture and
        // a top of its own; a 794×1123 page at scale 0.5 becomes 397×562.
        p.lato = QSize(std::max(1, int(std::lround(p.carta.width() * scala))),
                       std::max(1, int(std::lround(p.carta.height() * scala))));
        p.alto = y;
        y += p.lato.height() + kSpazio;
        larga = std::max(larga, p.lato.width());
    }
    // The desk is the widest page plus a margin on each side; y already holds the gap below the
    // last page.
    m_larghezza = larga + 2 * kSpazio;
    m_altezza = y;
    const QSize v = viewport()->size();
    // The maximum is content minus view and never negative, so a desk smaller than the view does
    // not scroll.
    horizontalScrollBar()->setRange(0, std::max(0, m_larghezza - v.width()));
    horizontalScrollBar()->setPageStep(v.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, m_altezza - v.height()));
    verticalScrollBar()->setPageStep(v.height());
    verticalScrollBar()->setSingleStep(20);
    viewport()->update();
}

void VistaPagine::impostaZoom(double zoom)
{
    m_adatta = Adatta::No;
    // Any explicit zoom leaves fit mode, even when the value is unchanged, and is kept within the
    // table's ends, 0.1 to 8.0.
    zoom = std::clamp(zoom, kPassiZoom[0], std::end(kPassiZoom)[-1]);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    // Cached pictures were made at the old size.
    m_immagini.clear();
    disponi();
    vaiAPagina(m_corrente);
    emit zoomCambiato(m_zoom);
}

void VistaPagine::ingrandisci()
{
    // Searching just above the current zoom skips the step equal to it despite rounding: from 1.0
    // it finds 1.25, and from a fitted 0.9 it finds 1.0; at 8.0 nothing is above, so the zoom
    // stays.
    const auto *p = std::upper_bound(std::begin(kPassiZoom), std::end(kPassiZoom), m_zoom * 1.001);
    impostaZoom(p == std::end(kPassiZoom) ? m_zoom : *p);
}

void VistaPagine::riduci()
{
    // The first step not below a little under the zoom is found, and the one before it is taken:
    // from 1.0 that is 0.75; at 0.1 the zoom stays.
    const auto *p = std::lower_bound(std::begin(kPassiZoom), std::end(kPassiZoom), m_zoom * 0.999);
    impostaZoom(p == std::begin(kPassiZoom) ? m_zoom : p[-1]);
}

void VistaPagine::adattaLarghezza()
{
    m_adatta = Adatta::Larghezza;
    applicaAdatta();
}

void VistaPagine::adattaPagina()
{
    m_adatta = Adatta::Pagina;
    applicaAdatta();
}

void VistaPagine::applicaAdatta()
{
    if (m_pagine.empty() || m_adatta == Adatta::No)
        return;
    const double pixelPerUnita = logicalDpiX() / 96.0;
    double larga = 0;
    for (const Posto &p : m_pagine)
        larga = std::max(larga, p.carta.width());
    // The scroll bar that a page wider or taller than the view brings takes
    // room too: fit to the room left beside it.
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize v = size() - QSize(2 * frameWidth() + barra, 2 * frameWidth());
    // Fitting the width uses the widest page, so every page fits across: 800 pixels of room and
    // 794 units at 96 dpi give (800-24)/794, about 0.977.
    double zoom = (v.width() - 2 * kSpazio) / (larga * pixelPerUnita);
    if (m_adatta == Adatta::Pagina) {
        const QSizeF c = m_pagine[size_t(m_corrente)].carta;
        zoom = std::min((v.width() - 2 * kSpazio) / (c.width() * pixelPerUnita),
                        (v.height() - 2 * kSpazio) / (c.height() * pixelPerUnita));
    }
    // The floor keeps a tiny window from giving a zero or negative zoom; it lies below the
    // smallest toolbar step.
    zoom = std::max(zoom, 0.05);
    if (std::abs(zoom - m_zoom) > 1e-9) {
        m_zoom = zoom;
        m_immagini.clear();
        disponi();
        vaiAPagina(m_corrente);
        emit zoomCambiato(m_zoom);
    } else {
        // The view's size may have changed, so the scroll ranges still need recomputing.
        disponi();
    }
}

QRect VistaPagine::rettangoloPagina(int indice) const
{
    const Posto &p = m_pagine.at(size_t(indice));
    // The page is centred in the wider of desk and viewport, never nearer the left edge than the
    // margin, then moved by the scroll values into viewport coordinates.
    const int x = std::max(kSpazio, (std::max(m_larghezza, viewport()->width()) - p.lato.width()) / 2);
    return QRect(QPoint(x - horizontalScrollBar()->value(), p.alto - verticalScrollBar()->value()), p.lato);
}

int VistaPagine::paginaAl(int y) const
{
    // Page tops increase down the vector, so the page before the first one starting below y holds
    // y; a y in the gap between two pages gives the upper one, and a y above page 0 gives 0.
    const auto dopo = std::upper_bound(m_pagine.begin(), m_pagine.end(), y,
                                       [](int v, const Posto &p) { return v < p.alto; });
    return std::max(0, int(dopo - m_pagine.begin()) - 1);
}

void VistaPagine::vaiAPagina(int indice)
{
    if (m_pagine.empty())
        return;
    indice = std::clamp(indice, 0, numeroPagine() - 1);
    // The flag stops the scroll below from replacing the chosen page with the one at the middle of
    // the view, which near the end of the desk can be another page.
    m_navigando = true;
    // The gap above the page stays in view; the scroll bar clamps the value at its maximum, so a
    // page near the end may not reach the top.
    verticalScrollBar()->setValue(m_pagine[size_t(indice)].alto - kSpazio);
    m_navigando = false;
    if (indice != m_corrente) {
        m_corrente = indice;
        emit paginaCambiata(m_corrente);
    }
    viewport()->update();
}

void VistaPagine::aggiornaCorrente()
{
    if (m_pagine.empty() || m_navigando)
        return;
    const QScrollBar *v = verticalScrollBar();
    // At either end of the desk the end page is current even when it fills
    // only part of the view.
    int pagina = paginaAl(v->value() + viewport()->height() / 2);
    // The maximum check matters when the whole desk fits: value and maximum are both 0, and page 0
    // is taken.
    if (v->value() >= v->maximum() && v->maximum() > 0)
        pagina = numeroPagine() - 1;
    else if (v->value() == 0)
        pagina = 0;
    if (pagina != m_corrente) {
        m_corrente = pagina;
        emit paginaCambiata(m_corrente);
    }
}

void VistaPagine::scrollContentsBy(int, int)
{
    aggiornaCorrente();
    viewport()->update();
}

void VistaPagine::resizeEvent(QResizeEvent *evento)
{
    QAbstractScrollArea::resizeEvent(evento);
    if (m_adatta != Adatta::No)
        applicaAdatta();
    else
        disponi();
}

QPixmap VistaPagine::immagineDi(int indice)
{
    const auto trovata = m_immagini.constFind(indice);
    if (trovata != m_immagini.constEnd())
        return *trovata;
    const Posto &p = m_pagine[size_t(indice)];
    const qreal dpr = devicePixelRatioF();
    // The image is made in device pixels: a 397×562 page at ratio 2 gives 794×1124, and the ratio
    // set on it makes it draw at its logical size. If there is no memory for it, the image is null
    // and the page stays plain white.
    QImage immagine((QSizeF(p.lato) * dpr).toSize(), QImage::Format_RGB32);
    if (immagine.isNull()) {
        emit paginaNonDipinta(indice);
        return QPixmap();
    }
    immagine.setDevicePixelRatio(dpr);
    immagine.fill(Qt::white);
    {
        QPainter pittore(&immagine);
        m_report.disegnaPagina(indice, pittore, QRectF(QPointF(0, 0), QSizeF(p.lato)));
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(immagine));
    m_immagini.insert(indice, pixmap);
    emit paginaDipinta(indice);
    return pixmap;
}

void VistaPagine::paintEvent(QPaintEvent *evento)
{
    QPainter pittore(viewport());
    pittore.fillRect(evento->rect(), palette().dark());
    if (m_pagine.empty())
        return;
    // The dirty rectangle in desk coordinates: drawing starts at the page holding its top and
    // stops at the first page that starts below its bottom.
    const int sopra = verticalScrollBar()->value() + evento->rect().top();
    const int sotto = verticalScrollBar()->value() + evento->rect().bottom();
    for (int i = paginaAl(sopra); i < numeroPagine() && m_pagine[size_t(i)].alto <= sotto; ++i) {
        const QRect r = rettangoloPagina(i);
        if (!r.intersects(evento->rect()))
            continue;
        // A thin shadow lifts the paper off the desk.
        pittore.fillRect(r.translated(3, 3), palette().shadow());
        // The white is drawn under the picture, so a page whose picture failed still shows as
        // blank paper.
        pittore.fillRect(r, Qt::white);
        const QPixmap immagine = immagineDi(i);
        if (!immagine.isNull())
            pittore.drawPixmap(r.topLeft(), immagine);
    }
    // Only the pages in view and their neighbours keep their pictures.
    const int primo = paginaAl(verticalScrollBar()->value());
    const int ultimo = paginaAl(verticalScrollBar()->value() + viewport()->height());
    // Pictures from one page above the view to one page below it are kept, so a one-page scroll
    // reuses a neighbour.
    for (auto it = m_immagini.begin(); it != m_immagini.end();) {
        if (it.key() < primo - 1 || it.key() > ultimo + 1)
            it = m_immagini.erase(it);
        else
            ++it;
    }
}
