#pragma once

#include "app/finestra.h"

#include <QImage>

class QLabel;
class QPushButton;
class QScrollArea;
class VistaImmagine;

// Shows one picture as large as the screen allows; a click closes it. It
// can also show the picture at its real size, one picture pixel to one
// screen pixel, scrolled by the wheel, by dragging, by the scroll bars and
// by the arrow and page keys: btnDimensioni, or the keys 1 (real size) and
// 0 (fitted), switch between the two.
class TfrmZoom : public FinestraDialogo
{
    Q_OBJECT
public:
    explicit TfrmZoom(QWidget *proprietario = nullptr);

    static AspettoFinestra aspetto();

    // The opener hands over a copy of its picture before showing the window.
    void impostaFoto(const QImage &foto);

    // True while the picture is shown at its real size.
    bool dimensioniReali() const;
    void mostraDimensioniReali(bool reali);

    QWidget *panContainer = nullptr;
    VistaImmagine *imgFoto = nullptr; // the fitted view
    QScrollArea *scrReale = nullptr; // the real size, hidden until asked for
    QLabel *lblReale = nullptr; // the picture inside it
    QPushButton *btnDimensioni = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QImage m_foto;
    QPoint m_presa; // where a drag began, in global coordinates
    QPoint m_scorrimento; // the scroll bars' values then
    bool m_trascinata = false;
};

// The editor's zoom command: a fresh zoom window owned by the opener, shown
// modally with a copy of the picture, and discarded when it closes.
void mostraZoom(QWidget *proprietario, const QImage &foto);
