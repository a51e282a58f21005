/*
 * Gives the fixed channel name under which the page script finds this watch object.
 */
#include "PageWatch.h"

QString PageWatch::channelName()
{
    return QStringLiteral("quillmarkPageWatch");
}
