// Pictures.h - small picture files made in memory for the hardening tests:
// a PNG writer (stored deflate blocks, no compression) and a BMP header.
#ifndef DORVANE_TESTS_PICTURES_H
#define DORVANE_TESTS_PICTURES_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pictures {

inline uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0)
{
	crc = ~crc;
	for (size_t i = 0; i < n; ++i) {
		crc ^= p[i];
		for (int k = 0; k < 8; ++k)
			crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
	}
	return ~crc;
}

inline void Put32(std::vector<uint8_t>& out, uint32_t v)
{
	for (int s = 24; s >= 0; s -= 8)
		out.push_back(uint8_t(v >> s));
}

inline void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body)
{
	Put32(out, uint32_t(body.size()));
	std::vector<uint8_t> typed(type, type + 4);
	typed.insert(typed.end(), body.begin(), body.end());
	out.insert(out.end(), typed.begin(), typed.end());
	Put32(out, Crc32(typed.data(), typed.size()));
}

// A grey RGB picture; `claimedWidth` and `claimedHeight` go into the header
// while the pixel data is that of width x height.
inline std::vector<uint8_t> Png(uint32_t width, uint32_t height, uint32_t claimedWidth = 0,
                                uint32_t claimedHeight = 0)
{
	std::vector<uint8_t> raw;
	for (uint32_t y = 0; y < height; ++y) {
		raw.push_back(0); // filter: none
		raw.insert(raw.end(), size_t(width) * 3, 0x80);
	}
	std::vector<uint8_t> z = {0x78, 0x01};
	uint32_t a = 1, b = 0;
	for (uint8_t c : raw) {
		a = (a + c) % 65521;
		b = (b + a) % 65521;
	}
	for (size_t at = 0; at < raw.size() || at == 0;) {
		size_t n = std::min<size_t>(raw.size() - at, 65535);
		z.push_back(at + n == raw.size() ? 1 : 0);
		z.push_back(uint8_t(n));
		z.push_back(uint8_t(n >> 8));
		z.push_back(uint8_t(~n));
		z.push_back(uint8_t(~n >> 8));
		z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
		at += n;
		if (n == 0)
			break;
	}
	Put32(z, (b << 16) | a);

	std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
	std::vector<uint8_t> ihdr;
	Put32(ihdr, claimedWidth ? claimedWidth : width);
	Put32(ihdr, claimedHeight ? claimedHeight : height);
	ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB
	Chunk(out, "IHDR", ihdr);
	Chunk(out, "IDAT", z);
	Chunk(out, "IEND", {});
	return out;
}

// A BMP header claiming width x height, 24 bits, with a few pixel bytes.
inline std::vector<uint8_t> BmpHeader(int32_t width, int32_t height)
{
	std::vector<uint8_t> out(54 + 64, 0);
	auto le = [&](size_t at, uint32_t v) {
		for (int i = 0; i < 4; ++i)
			out[at + i] = uint8_t(v >> (8 * i));
	};
	out[0] = 'B';
	out[1] = 'M';
	le(2, uint32_t(out.size()));
	le(10, 54);
	le(14, 40);
	le(18, uint32_t(width));
	le(22, uint32_t(height));
	out[26] = 1;
	out[28] = 24;
	return out;
}

} // namespace pictures

#endif // DORVANE_TESTS_PICTURES_H
