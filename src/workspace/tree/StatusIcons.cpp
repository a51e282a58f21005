/*
 * Builds the engine tree's six pictures and the four status toggle pictures once, in the
 * constructor, and hands out copies by number afterwards. Each picture is first looked up as a PNG
 * under the data images folder; when that file is absent, a picture is drawn in code on a
 * transparent 16 by 16 canvas instead. Toggle pictures also get a faded Off state, so a checkable
 * button shows whether it is on through the icon itself. treeImage and toggleImage only read the
 * arrays the constructor filled.
 */
#include "StatusIcons.h"

#include "catalogue/SubmitStatuses.h"
#include "core/PictureFile.h"
#include "project/AppContext.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QString imagePath(const AppContext &context, const QString &name)
{
    // The name arrives without an extension, so "folder-open" looks for folder-open.png. The
    // separators are backslashes and go to AppContext::filePath as written.
    return context.filePath(QStringLiteral("\\data\\images\\") + name + QStringLiteral(".png"));
}

QPixmap canvas()
{
    // Every drawn picture starts here, cleared to transparent so only the painted shape shows on
    // any background.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A status picture: a round mark for the tree, a rounded square for the toggles.
QIcon drawnStatus(const SubmitStatusInfo &info, bool square)
{
    const QColor colour = QColor::fromRgb(info.rgb);
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(130));
    p.setBrush(colour);
    // Shapes start at 1.5 with size 13 so the one-pixel outline lies on pixel centres and stays
    // inside the canvas: 1.5 + 13 = 14.5.
    if (square)
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    else
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 2));
    switch (info.status) {
    case clsSearchEngine::StatusOK: // tick
        p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5.5)}));
        break;
    case clsSearchEngine::StatusLater: // clock hands
        p.drawLine(QPointF(8, 8), QPointF(8, 4.5));
        p.drawLine(QPointF(8, 8), QPointF(10.5, 9.5));
        break;
    case clsSearchEngine::StatusFailed: // cross
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    // Any status value without its own case also lands here.
    default: // dot for "not known yet"
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 1.2, 1.2);
        break;
    }
    return QIcon(pixmap);
}

QPixmap drawnFolder(bool open)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0xb0, 0x84, 0x20));
    p.setBrush(QColor(0xf3, 0xc6, 0x5a));
    QPainterPath tab;
    tab.addRoundedRect(QRectF(1.5, 2.5, 6, 4), 1, 1);
    p.drawPath(tab);
    // The open folder is a slanted quadrilateral below the tab. The closed one is a rounded
    // rectangle that overlaps the tab's lower part.
    if (open)
        p.drawPolygon(QPolygonF({QPointF(1.5, 13.5), QPointF(3.5, 6.5), QPointF(14.5, 6.5), QPointF(12.5, 13.5)}));
    else
        p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1, 1);
    return pixmap;
}

QIcon drawnRoot()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x1f, 0x5f, 0xa8));
    p.setBrush(QColor(0x4a, 0x90, 0xd9));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    // Without clearing the brush, the inner ellipse would be filled white and cover the blue disc.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1));
    p.drawEllipse(QRectF(5.5, 1.5, 5, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    return QIcon(pixmap);
}

// The file's picture when it exists, else the drawn one.
QIcon fileOr(const AppContext &context, const QString &name, const QIcon &drawn)
{
    return pictureOr(imagePath(context, name), drawn);
}

// A toggle shows its picture in full colour when on and faded when off, so
// the state reads at a glance whatever the style draws around it.
QIcon toggleIcon(const QIcon &picture)
{
    QIcon icon;
    // Pixmaps at 16 and 32 give the icon an image for small and large sizes. A size for which the
    // picture yields a null pixmap is skipped rather than stored empty.
    for (int side : {16, 32}) {
        const QPixmap on = picture.pixmap(QSize(side, side));
        if (on.isNull())
            continue;
        QPixmap off(on.size());
        // The faded copy keeps the source's size and device pixel ratio, so both states draw at
        // the same place and scale.
        off.setDevicePixelRatio(on.devicePixelRatio());
        off.fill(Qt::transparent);
        QPainter p(&off);
        p.setOpacity(0.3);
        p.drawPixmap(0, 0, on);
        p.end();
        // On and Off are the states a checkable button uses for checked and unchecked.
        icon.addPixmap(on, QIcon::Normal, QIcon::On);
        icon.addPixmap(off, QIcon::Normal, QIcon::Off);
    }
    return icon;
}

} // namespace

StatusIcons::StatusIcons(const AppContext &context)
{
    // Index 0 is tree image 1.
    m_tree[0] = fileOr(context, QStringLiteral("root"), drawnRoot());

    // Expanded folders show the open picture.
    const QString closedPath = imagePath(context, QStringLiteral("folder"));
    const QString openPath = imagePath(context, QStringLiteral("folder-open"));
    // The closed and open states fall back independently: a folder.png with no folder-open.png
    // still gets the drawn open folder for expanded nodes.
    QIcon folder;
    if (QFileInfo::exists(closedPath))
        folder.addFile(closedPath, QSize(), QIcon::Normal, QIcon::Off);
    else
        folder.addPixmap(drawnFolder(false), QIcon::Normal, QIcon::Off);
    if (QFileInfo::exists(openPath))
        folder.addFile(openPath, QSize(), QIcon::Normal, QIcon::On);
    else
        folder.addPixmap(drawnFolder(true), QIcon::Normal, QIcon::On);
    m_tree[1] = folder;

    // Status s fills m_tree[2 + s], which is tree image 3 + s. For example, status 2 goes to
    // m_tree[4] and is returned by treeImage(5). Tree and toggle pictures use separate files,
    // prefixed status- and filter-, and different drawn shapes.
    for (const SubmitStatusInfo &info : kSubmitStatuses) {
        const QString name = info.imageName.toString();
        m_tree[2 + info.status] = fileOr(context, QStringLiteral("status-") + name, drawnStatus(info, false));
        m_toggle[info.status] = toggleIcon(fileOr(context, QStringLiteral("filter-") + name, drawnStatus(info, true)));
    }
}

QIcon StatusIcons::treeImage(int image) const
{
    // Numbers are 1-based: image 1 reads m_tree[0]. Image 0, 7 or a negative number returns a null
    // icon.
    return image >= 1 && image <= 6 ? m_tree[image - 1] : QIcon();
}

QIcon StatusIcons::toggleImage(int status) const
{
    return status >= 0 && status <= 3 ? m_toggle[status] : QIcon();
}
