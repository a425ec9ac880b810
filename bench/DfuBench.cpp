// The cradle firmware path: a 60 KiB DFU file read, checked and loaded, and an
// upgrade with it against the simulated DFU device.

#include "bench/BenchSession.h"
#include "bench/Benches.h"
#include "cradle/CradleUpgrade.h"
#include "cradle/Crc32.h"
#include "cradle/DfuFile.h"
#include "cradle/SimulatedDfuDevice.h"
#include "cradle/SimulatedDfuLibrary.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <thread>

namespace quendrel::bench {

namespace {

// The firmware lies in the region an upgrade with 128-byte blocks writes
// (0x8000-0xEFFF); 808 records of 32 bytes make a file of about 60 KiB.
constexpr std::uint32_t kFirmwareStart = 0x8000;
// This is 25856 (0x6500) bytes, so the firmware ends just below 0xE500, inside the region. A full
// record takes 76 characters with its line end, and 808 of them plus the 12-byte end record and
// 16-byte suffix make 61436 bytes.
constexpr std::uint32_t kFirmwareBytes = 808 * 32;

void AppendHex(QByteArray& line, std::uint32_t value, int digits)
{
    // Pads with zeros on the left, so 8 in two digits becomes "08"; a value too long for the width
    // is not cut.
    line += QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

// S1 records of 32 bytes each, an S9 end record, then the DFU 1.0 suffix with
// its CRC-32 over everything before the CRC.
QByteArray MakeDfuFile(const QByteArray& firmware)
{
    QByteArray text;
    for (qsizetype at = 0; at < firmware.size(); at += 32) {
        const QByteArray data = firmware.mid(at, 32);
        QByteArray line = "S1";
        // The count covers the two address bytes and the checksum as well as the data: 32 + 3 =
        // 35, written as 23 in hex.
        const auto count = static_cast<std::uint32_t>(data.size() + 3);
        const std::uint32_t address = kFirmwareStart + static_cast<std::uint32_t>(at);
        std::uint32_t sum = count + ((address >> 8) & 0xFF) + (address & 0xFF);
        AppendHex(line, count, 2);
        AppendHex(line, address, 4);
        for (const char c : data) {
            AppendHex(line, static_cast<std::uint8_t>(c), 2);
            sum += static_cast<std::uint8_t>(c);
        }
        // The checksum is the inverted low byte of the sum of count, address and data bytes. For
        // the first record the count and address give 0x23 + 0x80 + 0x00 = 0xA3 before the data is
        // added.
        AppendHex(line, ~sum & 0xFF, 2);
        text += line + "\r\n";
    }
    text += "S9030000FC\r\n";
    // The closing 16 is the length of the whole suffix: these 12 bytes and the four CRC bytes
    // appended below.
    const std::uint8_t suffix[12] = {0x20, 0x01, 0x40, 0x57, 0x83, 0x04, 0x00, 0x01, 'U', 'F', 'D', 16};
    text.append(reinterpret_cast<const char*>(suffix), sizeof suffix);
    const std::uint32_t crc = Crc32Update(kCrc32Start, reinterpret_cast<const std::uint8_t*>(text.constData()),
                                          static_cast<std::size_t>(text.size()));
    // The CRC goes in low byte first, so 0x12345678 is stored as 78 56 34 12. It was computed
    // before this loop, so it does not cover itself.
    for (int i = 0; i < 4; ++i)
        text.append(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return text;
}

} // namespace

void RunDfuBench(const BenchOptions& o, Table& table)
{
    const QByteArray firmware = PatternBytes(kFirmwareBytes, 60);
    const QString path = QDir(o.workDir).filePath(QStringLiteral("cradle.dfu"));
    if (!WriteWholeFile(path, MakeDfuFile(firmware))) {
        table.Fail(QStringLiteral("DFU file"), QStringLiteral("cannot write ") + path);
        return;
    }
    auto image = std::make_unique<DfuImage>();
    std::uint16_t vendor = 0, product = 0, release = 0;
    constexpr int kRepeats = 50;
    DfuResult result = kDfuOk;
    const double w0 = WallSeconds();
    // A failed read ends the loop early. The average below still divides by all 50 repeats, but it
    // is reported only when each of them succeeded.
    for (int i = 0; i < kRepeats && result == kDfuOk; ++i)
        result = ReadDfuFile(path, image.get(), vendor, product, release);
    const double read = (WallSeconds() - w0) / kRepeats;
    // The image is indexed by device address, so the firmware is expected at offset 0x8000. The
    // comparison runs only after a good result.
    if (result != kDfuOk ||
        std::memcmp(image->bytes.data() + kFirmwareStart, firmware.constData(), kFirmwareBytes) != 0) {
        table.Fail(QStringLiteral("Read and load a DFU file of about 60 KiB"),
                   QStringLiteral("result 0x%1 or wrong image").arg(result, 8, 16, QLatin1Char('0')));
        return;
    }
    table.Add(QStringLiteral("Read and load a DFU file of about 60 KiB"),
              QStringLiteral("%1 ms").arg(Fixed(1000 * read, 2)),
              QStringLiteral("%1 bytes, %2 bytes of firmware; suffix, CRC-32 and S-records checked")
                  .arg(QFileInfo(path).size())
                  .arg(kFirmwareBytes));

    // The upgrade sleeps as the device's poll time-outs ask; those sleeps are
    // the device's time, so they are added up and shown apart.
    SimulatedDfuLibrary library;
    const std::shared_ptr<SimulatedDfuDevice> device = library.AddDevice(SimulatedDfuOptions{});
    // Atomic, so the sum holds even if the engine sleeps on a thread of its own. It is declared
    // before the engine, whose callback refers to it, and so outlives it.
    std::atomic<long> slept{0};
    CradleUpgradeEngine engine(library, [&](int ms) {
        slept += ms;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });
    const double u0 = WallSeconds();
    DfuResult started = engine.StartCradleUpgrade(0, *image);
    // The start call alone does not mark the end of the upgrade, so the wall time, the outcome and
    // the device's memory are read only after this wait.
    engine.Wait();
    const double upgrade = WallSeconds() - u0;
    std::uint32_t progress = 0, phase = 0;
    // If the start was refused, its code stays as the outcome and is the one shown in the failure
    // row.
    DfuResult outcome = started;
    if (started == kDfuOk)
        engine.PollCradleUpgrade(progress, phase, outcome);
    const auto memory = device->Memory();
    const QString what = QStringLiteral("Cradle upgrade, simulated DFU device (128-byte blocks)");
    if (outcome != kDfuOk || std::memcmp(memory.data() + kFirmwareStart, firmware.constData(), kFirmwareBytes) != 0) {
        table.Fail(what,
                   QStringLiteral("result 0x%1 or the device holds other bytes").arg(outcome, 8, 16, QLatin1Char('0')));
        return;
    }
    table.Add(what, QStringLiteral("%1 s").arg(Fixed(upgrade, 2)),
              QStringLiteral("%1 s of it the device's poll time-outs; %2 blocks written")
                  .arg(Fixed(slept / 1000.0, 2))
                  .arg(device->Downloads().size()));
}

} // namespace quendrel::bench
