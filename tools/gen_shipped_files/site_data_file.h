#pragma once
// The bytes of "SiteDataMiLat.ini": one 736-byte record per radar site, in table order.
#include <QByteArray>

namespace shipped {

QByteArray SiteDataFileBytes();

}  // namespace shipped
