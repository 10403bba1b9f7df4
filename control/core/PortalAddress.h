#pragma once

// Which page addresses the control may fetch: the setting "Kestal"/"PortalPageAddress", the address (or
// address prefix) of the directory's result page.

#include <QString>
#include <QUrl>

namespace kestal {

QString portalPageAddress();

// An http or https address on the portal's host and port whose path begins with the portal's path. The
// setting may leave out the scheme ("www.example.kr/list"). Nothing is allowed while the setting is empty.
bool isPortalAddress(const QUrl& address, const QString& portal);

} // namespace kestal
