// Runs a fuzzing target once over every file of the folders (or the files) it is given, in name order: the
// short, repeatable replay of the seed corpora and of every crash found, which CTest runs in every build.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Set-up done once before the first input, as libFuzzer does, for the targets that have any.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

void replay(const QString& file) {
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
        std::exit(2);
    }
    const QByteArray bytes = input.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const QFileInfo given(QString::fromLocal8Bit(argv[i]));
        if (!given.isDir()) {
            replay(given.filePath());
            ++inputs;
            continue;
        }
        for (const QFileInfo& file : QDir(given.filePath()).entryInfoList(QDir::Files, QDir::Name)) {
            replay(file.filePath());
            ++inputs;
        }
    }
    std::printf("%d inputs replayed\n", inputs);
    return inputs > 0 ? 0 : 1;
}
