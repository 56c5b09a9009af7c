#include "editor/frmzoom.h"

#include "app/vistaimmagine.h"
#include "editor/dimensionizoom.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {

const QString kTestoReali = QStringLiteral("Dimensioni reali (100 %)");
const QString kTestoAdatta = QStringLiteral("Adatta allo schermo");

// A press that moves less than this is a click, which closes the window as
// the caption says; more is a drag that scrolls the picture.
constexpr int kSogliaTrascinamento = 6;

} // namespace

AspettoFinestra TfrmZoom::aspetto()
{
    AspettoFinestra a{"frmZoom", QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"), QSize(1016, 713),
                      Bordo::Massimizzata, true};
    a.sfondoAlto = QColor(0x46, 0x82, 0xB4); // steel blue
    return a;
}

TfrmZoom::TfrmZoom(QWidget *proprietario)
    : FinestraDialogo(aspetto(), proprietario)
{
    panContainer = creaPannello(this, areaZoom(aspetto().client));
    panContainer->installEventFilter(this);

    imgFoto = new VistaImmagine(panContainer);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setAccessibleName(QStringLiteral("Scansione della pagina"));
    imgFoto->setGeometry(panContainer->rect());
    connect(imgFoto, &VistaImmagine::clicked, this, &TfrmZoom::reject);

    scrReale = new QScrollArea(panContainer);
    scrReale->setObjectName(QStringLiteral("scrReale"));
    scrReale->setAccessibleName(QStringLiteral("Scansione della pagina a dimensioni reali"));
    scrReale->setFrameShape(QFrame::NoFrame);
    scrReale->setAlignment(Qt::AlignCenter);
    scrReale->setWidgetResizable(false);
    scrReale->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scrReale->viewport()->setAutoFillBackground(false);
    scrReale->setGeometry(panContainer->rect());
    lblReale = new QLabel;
    lblReale->setObjectName(QStringLiteral("lblReale"));
    lblReale->setAccessibleName(QStringLiteral("Scansione della pagina"));
    lblReale->installEventFilter(this);
    scrReale->setWidget(lblReale);
    scrReale->hide();

    btnDimensioni = new QPushButton(kTestoReali, panContainer);
    btnDimensioni->setObjectName(QStringLiteral("btnDimensioni"));
    btnDimensioni->setToolTip(QStringLiteral("Dimensioni reali (tasto 1) o adattata allo schermo (tasto 0)"));
    btnDimensioni->setAutoDefault(false);
    btnDimensioni->adjustSize();
    btnDimensioni->resize(btnDimensioni->fontMetrics().horizontalAdvance(kTestoReali) + 40, btnDimensioni->height());
    connect(btnDimensioni, &QPushButton::clicked, this, [this] { mostraDimensioniReali(!dimensioniReali()); });
}

void TfrmZoom::impostaFoto(const QImage &foto)
{
    m_foto = foto;
    imgFoto->impostaImmagine(foto);
    if (dimensioniReali())
        mostraDimensioniReali(true);
}

bool TfrmZoom::dimensioniReali() const
{
    return !scrReale->isHidden();
}

void TfrmZoom::mostraDimensioniReali(bool reali)
{
    if (reali) {
        // One picture pixel to one pixel of the display, also on a screen
        // that scales the desktop.
        QPixmap pixmap = QPixmap::fromImage(m_foto);
        pixmap.setDevicePixelRatio(devicePixelRatioF());
        lblReale->setPixmap(pixmap);
        lblReale->resize(pixmap.deviceIndependentSize().toSize());
    } else {
        lblReale->clear();
    }
    scrReale->setVisible(reali);
    imgFoto->setVisible(!reali);
    btnDimensioni->setText(reali ? kTestoAdatta : kTestoReali);
    btnDimensioni->raise();
    if (reali)
        scrReale->setFocus(Qt::OtherFocusReason);
}

void TfrmZoom::keyPressEvent(QKeyEvent *evento)
{
    if (evento->modifiers() == Qt::NoModifier || evento->modifiers() == Qt::KeypadModifier) {
        if (evento->key() == Qt::Key_1) {
            mostraDimensioniReali(true);
            return;
        }
        if (evento->key() == Qt::Key_0) {
            mostraDimensioniReali(false);
            return;
        }
    }
    FinestraDialogo::keyPressEvent(evento);
}

void TfrmZoom::FormShow()
{
    // The size of the display itself, not of the window: the window is
    // maximised and the margins leave room for its frame.
    QScreen *schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    const QSize area = areaZoom(schermo->size());
    panContainer->setFixedSize(area);
    imgFoto->setGeometry(QRect(QPoint(0, 0), area));
    scrReale->setGeometry(QRect(QPoint(0, 0), area));
    // Clear of the vertical scroll bar of the real size.
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrReale);
    btnDimensioni->move(area.width() - btnDimensioni->width() - barra - 8, 8);
    btnDimensioni->raise();
    // The panel, larger than the design size, makes the layout resize the
    // window, and a resize before the window is on screen drops its
    // maximised state: settle the layout now and ask for it again.
    layout()->activate();
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool TfrmZoom::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto == lblReale) {
        // The label gets paints and resizes too: only the three mouse
        // events below may be taken as one.
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseMove && tipo != QEvent::MouseButtonRelease)
            return FinestraDialogo::eventFilter(oggetto, evento);
        const auto *mouse = static_cast<QMouseEvent *>(evento);
        QScrollBar *o = scrReale->horizontalScrollBar();
        QScrollBar *v = scrReale->verticalScrollBar();
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                m_presa = mouse->globalPosition().toPoint();
                m_scorrimento = QPoint(o->value(), v->value());
                m_trascinata = false;
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (mouse->buttons() & Qt::LeftButton) {
                const QPoint spostamento = mouse->globalPosition().toPoint() - m_presa;
                m_trascinata = m_trascinata || spostamento.manhattanLength() >= kSogliaTrascinamento;
                if (m_trascinata) {
                    o->setValue(m_scorrimento.x() - spostamento.x());
                    v->setValue(m_scorrimento.y() - spostamento.y());
                }
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (mouse->button() == Qt::LeftButton) {
                if (!m_trascinata)
                    reject();
                m_trascinata = false;
                return true;
            }
            break;
        default:
            break;
        }
        return FinestraDialogo::eventFilter(oggetto, evento);
    }
    if (oggetto == panContainer && evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        reject();
        return true;
    }
    return FinestraDialogo::eventFilter(oggetto, evento);
}

void mostraZoom(QWidget *proprietario, const QImage &foto)
{
    apriDialogo<TfrmZoom>(proprietario, [&](TfrmZoom &zoom) { zoom.impostaFoto(foto); });
}
