// Just enough PNG reading for the browser test: 8-bit RGB or RGBA, not interlaced (what
// Chromium's screenshots and the game's own screenshots are).
import {inflateSync} from 'node:zlib';

export function readPng(bytes) {
  const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  if (!signature.every((b, i) => bytes[i] === b)) throw new Error('not a PNG file');
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6))
        throw new Error(`unsupported PNG (depth ${depth}, colour type ${colour}, interlace ${interlace})`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[i] = (line[i] + predicted) & 255;
    }
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4, s = x * channels;
      pixels[o] = line[s];
      pixels[o + 1] = line[s + 1];
      pixels[o + 2] = line[s + 2];
      pixels[o + 3] = channels === 4 ? line[s + 3] : 255;
    }
    previous = line;
  }
  return {width, height, pixels};
}

// Distinct colours of a rectangle of the picture, and the share of the commonest one.
export function colourCount(picture, x0 = 0, y0 = 0, w = picture.width, h = picture.height) {
  const counts = new Map();
  for (let y = y0; y < y0 + h; ++y)
    for (let x = x0; x < x0 + w; ++x) {
      const o = (y * picture.width + x) * 4;
      const key = (picture.pixels[o] << 16) | (picture.pixels[o + 1] << 8) | picture.pixels[o + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
  let most = 0;
  for (const n of counts.values()) most = Math.max(most, n);
  return {colours: counts.size, topShare: most / (w * h)};
}
