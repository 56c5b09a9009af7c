/*
 * Shows scan pictures as the icons of a QListWidget's lines. aggiungi gives each line the empty
 * frame and records its path and row, avvia hands the paths in line order to a single-thread
 * FabbricaMiniature, and arrivata swaps the frame for the picture when it returns. impostaCartella
 * must come before avvia, or nothing is asked.
 */
#include "thumbnails/miniatureelenco.h"

#include "thumbnails/fabbricaminiature.h"

#include <QListWidget>
#include <QPainter>

namespace {

// Each line keeps the scan path its picture is for.
constexpr int kRuoloFoto = Qt::UserRole + 7;

} // namespace

// Parented to the list, so it goes with it.
MiniatureElenco::MiniatureElenco(QListWidget *lista, int altezza)
    : QObject(lista)
    , m_lista(lista)
    , m_altezza(altezza)
{
    // An empty page frame with A4's proportions.
    const QSize lato(m_altezza * 210 / 297, m_altezza);
    m_cornice = QPixmap(lato);
    m_cornice.fill(Qt::transparent);
    QPainter p(&m_cornice);
    p.fillRect(QRect(QPoint(), lato), Qt::white);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(QRect(QPoint(), lato).adjusted(0, 0, -1, -1));
    p.end();
    // A square icon of the height fits both the upright frame and a wide picture.
    m_lista->setIconSize(QSize(m_altezza, m_altezza));
}

MiniatureElenco::~MiniatureElenco() = default;

void MiniatureElenco::impostaCartella(const QString &cartellaProgramma)
{
    // Another folder, or none yet, makes a new maker; the old one is deleted on assignment,
    // waiting for its worker.
    if (cartellaProgramma == m_cartella && m_fabbrica)
        return;
    m_cartella = cartellaProgramma;
    m_fabbrica = std::make_unique<FabbricaMiniature>(m_cartella, 1);
    connect(m_fabbrica.get(), &FabbricaMiniature::pronta, this, &MiniatureElenco::arrivata);
}

void MiniatureElenco::svuota()
{
    m_righe.clear();
    m_ordine.clear();
    // An empty request drops what waits; a picture already in hand may still arrive, and arrivata
    // ignores it since m_righe no longer holds its path.
    if (m_fabbrica)
        m_fabbrica->richiedi({});
}

void MiniatureElenco::aggiungi(QListWidgetItem *voce, const QString &percorsoFoto)
{
    voce->setIcon(QIcon(m_cornice));
    voce->setData(kRuoloFoto, percorsoFoto);
    m_righe.insert(percorsoFoto, m_lista->row(voce));
    m_ordine.append(percorsoFoto);
}

void MiniatureElenco::avvia()
{
    if (m_fabbrica)
        m_fabbrica->richiedi(m_ordine);
}

void MiniatureElenco::arrivata(const QString &percorso, const Miniatura &miniatura)
{
    const auto r = m_righe.constFind(percorso);
    // A null picture keeps the empty frame.
    if (r == m_righe.constEnd() || miniatura.immagine.isNull())
        return;
    QListWidgetItem *voce = m_lista->item(*r);
    // A line of a later search at the same row is not this one's.
    if (!voce || voce->data(kRuoloFoto).toString() != percorso)
        return;
    // Reduced to fit the square icon, keeping proportions.
    voce->setIcon(QIcon(QPixmap::fromImage(
        miniatura.immagine.scaled(m_altezza, m_altezza, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
}
