/*
 * Finds the adapter by elimination, asking the BIOS about newer adapters before settling on the
 * older ones. The result goes into the shared Video state: the type, the segment that the drawing
 * code adds its offsets to, and the snow port that makes cell accesses wait. The mode report is
 * read afresh at each call instead.
 */
#include "screen/monitor.h"

namespace screen {
namespace {

constexpr std::uint8_t monoPortByte = 0xB4;
constexpr int herculesReads = 0x8000;

std::uint16_t Store(Video& video, std::uint16_t type) {
  video.monitorType = type;
  return type;
}

}  // namespace

std::uint16_t DetectMonitor(Video& video) {
  // Type 0 means not yet detected; each path below ends in Store with a nonzero type, so the
  // probing runs once.
  if (video.monitorType != 0) return video.monitorType;
  pc::Machine& pc = video.pc;
  video.videoSegment = pc::colourSegment;
  bool monoPort = pc.BiosDataByte(pc::bda::crtPort) == monoPortByte;
  if (monoPort) {
    video.videoSegment = pc::monoSegment;
    // A Hercules card shows its vertical retrace in bit 7 of port 3BAh.
    std::uint8_t first = pc.InPort(0x3BA) & 0x80;
    // One change of bit 7 against the first reading is enough to decide; if it holds still for all
    // the reads, the search goes on.
    for (int i = 0; i < herculesReads; ++i)
      if ((pc.InPort(0x3BA) & 0x80) != first) return Store(video, monitor::hercules);
  }
  pc::DisplayCombination combination = pc.ReadDisplayCombination();
  // 0x1A returned in al means that the BIOS supports the display combination call; otherwise bl
  // says nothing.
  if (combination.al == 0x1A) {
    if (combination.bl == 7)
      return Store(video, pc.BiosDataByte(pc::bda::crtPort) == monoPortByte ? monitor::vgaMono
                                                                            : monitor::vgaMonoInColour);
    if (combination.bl == 8)
      return Store(video, pc.BiosDataByte(pc::bda::crtPort) != monoPortByte ? monitor::vgaColour
                                                                            : monitor::vgaMono);
  }
  pc::EgaInformation ega = pc.GetEgaInformation();
  // The call is made with 0x10 in bl, and a BIOS without EGA support leaves it there.
  if (ega.bl != 0x10) {
    // With both bits set, only bh 0 settles the type here; any other bh falls through to the tests
    // below.
    if ((ega.cl & 6) == 6) {
      if (ega.bh == 0) return Store(video, monitor::egaLowResolution);
    } else {
      return Store(video, ega.bh == 0 ? monitor::egaColour : monitor::egaMono);
    }
  }
  if (pc.BiosDataByte(pc::bda::crtPort) == monoPortByte) return Store(video, monitor::mda);
  combination = pc.ReadDisplayCombination();
  if (combination.al == 0) {
    // Only this path sets a snow port, so only a CGA pays for the retrace waits.
    video.snowPort = 0x3DA;
    return Store(video, monitor::cga);
  }
  video.snowPort = 0;
  return Store(video, combination.bl == 0x0B ? monitor::mcgaMono : monitor::mcgaOther);
}

// Type 0, before detection, and unknown codes give false.
bool IsColourMonitor(std::uint16_t monitorType) {
  switch (monitorType) {
    case monitor::cga: case monitor::egaColour: case monitor::vgaMono: case monitor::vgaColour:
    case monitor::mcgaMono: case monitor::mcgaOther: case monitor::vgaMonoInColour:
      return true;
    default:
      return false;
  }
}

VideoModeReport QueryVideoMode(Video& video) {
  pc::Machine& pc = video.pc;
  pc::VideoMode mode = pc.GetVideoMode();
  VideoModeReport report{mode.mode, mode.page, pc.BiosDataWord(pc::bda::pageLength), 25,
                         mode.columns};
  // Without an EGA BIOS the rows stay at 25; otherwise a stored 42, for example, means 43 rows.
  if (pc.GetEgaInformation().bl != 0x10) report.rows = pc.BiosDataByte(pc::bda::rowsLessOne) + 1;
  return report;
}

}  // namespace screen
