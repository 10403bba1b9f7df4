/*
 * Reads the portal setting and compares a page address with it by scheme, host, port and path. The
 * caller passes the setting's text in, so the comparison itself reads no settings.
 */
#include "core/PortalAddress.h"

#include "settings/Settings.h"

namespace kestal {

namespace {

bool isWebScheme(const QString& scheme) {
    return scheme == u"http" || scheme == u"https";
}

} // namespace

QString portalPageAddress() {
    return tamion::settingText(QStringLiteral("Kestal"), QStringLiteral("PortalPageAddress")).trimmed();
}

bool isPortalAddress(const QUrl& address, const QString& portal) {
    if (portal.isEmpty() || !address.isValid() || !isWebScheme(address.scheme())) return false;
    QUrl allowed(portal, QUrl::StrictMode);
    if (!isWebScheme(allowed.scheme())) allowed = QUrl(QStringLiteral("http://") + portal, QUrl::StrictMode);
    if (!allowed.isValid() || allowed.host().isEmpty()) return false;
    const int defaultPort = address.scheme() == u"https" ? 443 : 80;
    const bool samePlace = address.host().compare(allowed.host(), Qt::CaseInsensitive) == 0 &&
                           address.port(defaultPort) == allowed.port(defaultPort);
    return samePlace && address.path().startsWith(allowed.path());
}

} // namespace kestal
